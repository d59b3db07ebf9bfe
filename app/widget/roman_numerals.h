#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Course numerals for the views: RomanNumerals.of(4) is "IV", of(4000) "4000".
class RomanNumerals : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString of(int value) const;
};
