#pragma once

// Whether Windows' "apps use light theme" setting is off (dark mode), read
// from the registry. Qt-free so that it builds for Windows on its own.
// Returns -1 when the value cannot be read, 1 for dark, 0 for light.
int windowsAppsUseDarkTheme();
