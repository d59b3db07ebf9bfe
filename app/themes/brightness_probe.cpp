#include "themes/brightness_probe.h"

#include "themes/windows_apps_theme.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
Brightness probe() {
    if (const int dark = windowsAppsUseDarkTheme(); dark >= 0)
        return dark ? Brightness::dark : Brightness::light;
    // A window colour darker than mid-grey means a dark desktop theme.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? Brightness::dark : Brightness::light;
}
} // namespace

BrightnessProbe& platformBrightness() {
    static BrightnessProbe current = probe;
    return current;
}
