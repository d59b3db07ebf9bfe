#pragma once

#include "constants/filter_enums.h"
#include "constants/settings_enums.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace SettingsItemsExtension {
// "settingsMenuEnums." + name.
QString translationKey(SettingsMenuItem item);
} // namespace SettingsItemsExtension

namespace ThemeModeExtension {
// For light and dark only; the settings page never offers "system".
QString titleKey(ThemeMode mode);
// darkInterface: whether the theme in force is dark, not the stored setting.
QString iconAsset(ThemeMode mode, bool darkInterface);
} // namespace ThemeModeExtension

namespace AppBarMenuExtension {
QString icon(AppBarMenuEnum button);
QString labelKey(AppBarMenuEnum button);
} // namespace AppBarMenuExtension

// The tables of the settings page for QML; values by their names.
class SettingsPageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int sectionCount READ sectionCount CONSTANT)
public:
    using QObject::QObject;

    int sectionCount() const;
    Q_INVOKABLE QString sectionKey(int index) const;
    Q_INVOKABLE QString themeModeTitleKey(const QString& mode) const;
    Q_INVOKABLE QString themeModeIcon(const QString& mode, bool darkInterface) const;
    Q_INVOKABLE QString buttonIcon(const QString& button) const;
    Q_INVOKABLE QString buttonLabelKey(const QString& button) const;
};
