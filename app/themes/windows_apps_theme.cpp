/*
 * Reads the current user's light-theme value from the registry and inverts it; on other platforms
 * a stub gives the answer for an unreadable value.
 */
#include "themes/windows_apps_theme.h"

#ifdef _WIN32
#include <windows.h>

int windowsAppsUseDarkTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return -1;
    return value == 0 ? 1 : 0;
}
#else
int windowsAppsUseDarkTheme() {
    return -1;
}
#endif
