#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The display rules of the order vocabulary for QML, each colour for the theme in force (also
// where the stored setting would say otherwise, as in "system" mode on a dark platform). Values are
// passed by their names ("InPreparation", "DineIn", …).
class DisplayRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString orderTabTranslationKey(const QString& type) const;
    // The title of a board section ("NEW", "READY", …).
    Q_INVOKABLE QString dashboardStatusTitleKey(const QString& status) const;
    // Yellow for the selected tab until it is done, else the status indicator colour.
    Q_INVOKABLE QColor tabLabelColor(const QString& status, bool isSelected) const;
    // The tab's title: its label colour where that reads on the page; else the text colour for a
    // selected tab (the yellow reads 1.4:1 on white; the bar under it keeps it), and the label's
    // hue shaded until it reads for the others (the done green, the faint pending grey).
    Q_INVOKABLE QColor tabTitleColor(const QString& status, bool isSelected) const;
    Q_INVOKABLE QColor statusIndicatorColor(const QString& status) const;
    Q_INVOKABLE QString orderStatusTitle(const QString& status) const;
    Q_INVOKABLE QString orderStatusSecondaryTitle(const QString& status) const;
    // Empty when the status has no icon.
    Q_INVOKABLE QString orderStatusIcon(const QString& status) const;
    Q_INVOKABLE QColor orderStatusColor(const QString& status) const;
    Q_INVOKABLE QColor orderStatusSecondaryColor(const QString& status) const;
    Q_INVOKABLE QColor orderTypeColor(const QString& type) const;
    Q_INVOKABLE QColor orderModeColor(const QString& mode) const;
};
