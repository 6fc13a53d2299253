#pragma once

#include <QString>

#include <array>
#include <memory>

namespace gloomveil {

class HomeFolder;
class UserDialogs;
struct SessionState;

/// The platform's sound service behind the slot rules: one loaded sound per
/// slot, played once or looped.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    /// True when the machine has at least one sound output device.
    virtual bool hasOutputDevice() const = 0;
    /// Loads the file into the slot, releasing what the slot held.
    virtual void load(int slot, const QString& path) = 0;
    virtual void play(int slot, bool loop) = 0;
    virtual void stop(int slot) = 0;
    virtual bool isLoaded(int slot) const = 0;
    virtual bool isPlaying(int slot) const = 0;
};

/// Sound playback with its eleven slots: slot 0 holds the looping sound,
/// slots 1 to 10 one-shot sounds.
class SoundPlayer {
public:
    static constexpr int SlotCount = 11;

    SoundPlayer(const HomeFolder& home, SessionState& state, std::unique_ptr<SoundBackend> backend);
    ~SoundPlayer();

    /// True when a sound output device exists; otherwise tells the player
    /// that sounds are disabled and returns false.
    bool CheckSoundDevice(UserDialogs& dialogs);

    /// Plays sounds/<name in lower case> from the home folder, looped in slot
    /// 0 or once in a free slot. Does nothing while `SoundAvailable` is clear.
    /// A missing file raises the file-not-found error.
    void PlaySoundFile(const QString& name, bool loop);

    /// PlaySoundFile once, for the game's own cues: a missing sound file
    /// never interrupts what the player is doing.
    void playCue(const QString& name) noexcept;

    /// The first slot of 1 to 10 that is empty or not playing; 0 when all ten
    /// are busy.
    int FindFreeSoundSlot() const;

    SoundBackend& backend() { return *m_backend; }

private:
    const HomeFolder& m_home;
    SessionState& m_state;
    std::unique_ptr<SoundBackend> m_backend;
};

/// The real backend on Qt Multimedia.
std::unique_ptr<SoundBackend> makeMultimediaSoundBackend();

} // namespace gloomveil
