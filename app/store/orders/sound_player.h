#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

// One prepared sound of the board.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual bool isPlaying() const = 0;
    // From where it stands; a player that plays already keeps playing.
    virtual void play() = 0;
    // Pauses and rewinds to the start.
    virtual void stop() = 0;
};

// Loads the asset (a path below the application's assets, "assets/audio/…")
// and sets it to loop or not; fails when the sound cannot be prepared.
using SoundPlayerFactory = std::function<QCoro::Task<std::unique_ptr<SoundPlayer>>(QString asset, bool loop)>;

// QSoundEffect over the application's resources.
SoundPlayerFactory soundEffectPlayerFactory();
