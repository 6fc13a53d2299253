/*
 * Plays game sounds through a SoundBackend in numbered slots. PlaySoundFile picks slot 0 for a
 * looping sound or a free slot for a one-shot sound, stops whatever plays there, checks the file
 * in the home folder's sounds folder, then loads and plays it. playCue wraps it for cues whose
 * absence must stay silent.
 */
#include "SoundPlayer.h"

#include "HomeFolder.h"
#include "RaisedError.h"
#include "SessionState.h"
#include "UserDialogs.h"

#include <QFileInfo>

namespace gloomveil {

// Holds references to the home folder and the session state, so both must outlive the player.
SoundPlayer::SoundPlayer(const HomeFolder& home, SessionState& state,
                         std::unique_ptr<SoundBackend> backend)
    : m_home(home)
    , m_state(state)
    , m_backend(std::move(backend)) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::CheckSoundDevice(UserDialogs& dialogs) {
    if (m_backend->hasOutputDevice())
        return true;
    dialogs.showMessage(QStringLiteral("No Soundcard detected - All sounds will be disabled."));
    return false;
}

int SoundPlayer::FindFreeSoundSlot() const {
    // Slot 0 is skipped because it belongs to the looping sound.
    for (int slot = 1; slot < SlotCount; ++slot) {
        if (!m_backend->isLoaded(slot) || !m_backend->isPlaying(slot))
            return slot;
    }
    return 0;
}

void SoundPlayer::playCue(const QString& name) noexcept {
    try {
        PlaySoundFile(name, false);
    } catch (const RaisedError&) {
        // Silence is the right answer to a missing cue.
    }
}

void SoundPlayer::PlaySoundFile(const QString& name, bool loop) {
    if (!m_state.SoundAvailable)
        return;
    // When all ten one-shot slots are busy, FindFreeSoundSlot gives 0 and the one-shot sound takes
    // the looping slot, stopping the loop.
    const int slot = loop ? 0 : FindFreeSoundSlot();
    if (m_backend->isLoaded(slot) && m_backend->isPlaying(slot))
        m_backend->stop(slot);
    // Sound names are ours, but keep them inside the sounds folder anyway.
    const QString fileName = QFileInfo(name.toLower()).fileName();
    const QString path = m_home.filePath(QStringLiteral("sounds/") + fileName);
    // The slot was already stopped above, so a missing file still leaves that slot silent.
    if (fileName.isEmpty() || !QFileInfo(path).isFile())
        throw RaisedError(runtime_error::FileNotFound, QStringLiteral("PlaySoundFile"),
                          QStringLiteral("File not found"));
    m_backend->load(slot, path);
    m_backend->play(slot, loop);
}

} // namespace gloomveil
