#pragma once

#include <functional>

enum class Brightness { light, dark };

// The operating system's brightness. Qt 6.4 cannot be asked for it, so the
// default asks the registry on Windows and guesses from the palette elsewhere;
// tests replace it.
using BrightnessProbe = std::function<Brightness()>;
BrightnessProbe& platformBrightness();
