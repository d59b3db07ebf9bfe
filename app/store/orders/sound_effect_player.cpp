#include "store/orders/sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <stdexcept>

namespace {

// Qt Multimedia and the audio stack under it (PulseAudio, codecs) live in a
// module of their own, opened with the first sound rather than at start.
SoundPlayerFactory loadModule() {
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/sound.so")));
    using Entry = void (*)(SoundPlayerFactory*);
    auto entry = reinterpret_cast<Entry>(module.resolve("quorvelSoundPlayerFactory"));
    if (!entry)
        return {};
    SoundPlayerFactory factory;
    entry(&factory);
    return factory;
}

QCoro::Task<std::unique_ptr<SoundPlayer>> makePlayer(QString asset, bool loop) {
    static const SoundPlayerFactory factory = loadModule();
    if (!factory)
        throw std::runtime_error("sound playback is not installed: " + asset.toStdString());
    co_return co_await factory(std::move(asset), loop);
}

} // namespace

SoundPlayerFactory soundEffectPlayerFactory() {
    return makePlayer;
}
