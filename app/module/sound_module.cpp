#include "store/orders/sound_player.h"

#include <QCoro/QCoroSignal>
#include <QSoundEffect>
#include <QUrl>
#include <QtGlobal>

#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// A sound that is not loaded by then is given up: the board works without it.
constexpr auto loadLimit = 3s;

class SoundEffectPlayer : public SoundPlayer {
public:
    explicit SoundEffectPlayer(std::unique_ptr<QSoundEffect> effect) : m_effect(std::move(effect)) {}
    bool isPlaying() const override { return m_effect->isPlaying(); }
    void play() override {
        if (!m_effect->isPlaying())
            m_effect->play();
    }
    // QSoundEffect has no pause: stopping also rewinds.
    void stop() override { m_effect->stop(); }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

QCoro::Task<std::unique_ptr<SoundPlayer>> makePlayer(QString asset, bool loop) {
    auto effect = std::make_unique<QSoundEffect>();
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->setSource(QUrl(QStringLiteral("qrc:/") + asset));
    while (effect->status() == QSoundEffect::Loading || effect->status() == QSoundEffect::Null) {
        const auto changed = co_await qCoro(effect.get(), &QSoundEffect::statusChanged, loadLimit);
        if (!changed)
            throw std::runtime_error("sound not loaded in time: " + asset.toStdString());
    }
    if (effect->status() != QSoundEffect::Ready)
        throw std::runtime_error("sound cannot be loaded: " + asset.toStdString());
    co_return std::make_unique<SoundEffectPlayer>(std::move(effect));
}

} // namespace

// The host's data folder holds this module beside app.so; the board opens it
// when it prepares its first sound.
extern "C" Q_DECL_EXPORT void quorvelSoundPlayerFactory(SoundPlayerFactory* factory) {
    *factory = makePlayer;
}
