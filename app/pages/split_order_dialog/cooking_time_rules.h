#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rules of a split part's cooking-time editor: at least one minute in
// all, and what a field left blank is filled with.
class CookingTimeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Minus on the minutes would leave less than one minute in all.
    Q_INVOKABLE static bool disableMinusMinutes(int hours, int minutes);
    // Blank minutes: 1 under an hour (the hours as typed, blank counting 0), else 0.
    Q_INVOKABLE static QString minutesForBlank(const QString& hoursText);
    // Blank hours become 0; minutes then standing at "0" become 1.
    Q_INVOKABLE static QString minutesAfterBlankHours(const QString& minutesText);
};
