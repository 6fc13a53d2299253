/*
 * Implements SoundBackend on QSoundEffect. Each of the SoundPlayer::SlotCount slots owns at most
 * one effect, created by load and left empty until then.
 */
#include "SoundPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <array>

namespace gloomveil {

namespace {

/// One QSoundEffect per slot, made when the slot is first loaded.
class MultimediaSoundBackend : public SoundBackend {
public:
    bool hasOutputDevice() const override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void load(int slot, const QString& path) override {
        // std::array::at throws std::out_of_range for a slot outside 0 to SlotCount - 1. Assigning
        // a new effect destroys whatever the slot held before.
        auto& effect = m_effects.at(static_cast<std::size_t>(slot));
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }

    void play(int slot, bool loop) override {
        if (QSoundEffect* effect = at(slot)) {
            // The loop count is set on every play, so a slot reused for a one-shot sound never
            // keeps an earlier Infinite.
            effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
            effect->play();
        }
    }

    void stop(int slot) override {
        if (QSoundEffect* effect = at(slot))
            effect->stop();
    }

    bool isLoaded(int slot) const override { return at(slot) != nullptr; }

    bool isPlaying(int slot) const override {
        const QSoundEffect* effect = at(slot);
        // A sound that is still loading counts as playing: it is about to.
        return effect && (effect->isPlaying() || effect->status() == QSoundEffect::Loading);
    }

private:
    // Null for a slot never loaded, which play, stop and isLoaded all treat as nothing there.
    QSoundEffect* at(int slot) const { return m_effects.at(static_cast<std::size_t>(slot)).get(); }

    std::array<std::unique_ptr<QSoundEffect>, SoundPlayer::SlotCount> m_effects;
};

} // namespace

std::unique_ptr<SoundBackend> makeMultimediaSoundBackend() {
    return std::make_unique<MultimediaSoundBackend>();
}

} // namespace gloomveil
