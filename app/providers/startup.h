#pragma once

class QQuickView;
struct HostChannels;

// The start-up sequence, each step finished before the next: translation
// layer, registerServices, SettingsState.init, the error-reporting client
// (the first lookup of FlavorService, whose failure stops the start), then
// MyApp in the view. Returns false when the application cannot start; the
// log says why, without secret values.
bool run(QQuickView& view, HostChannels* channels);
