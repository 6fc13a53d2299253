#pragma once

#include "GameScreenLink.h"

#include <QFile>
#include <QString>

namespace gloomveil {

class CommandSender;
class InboundQueue;
class UserDialogs;
struct SessionState;
struct WorldState;

/// Recording the commands the player sends and playing them back, one
/// command each time his location changes: the game screen's Recording and
/// Playback buttons (shown with NORES). The sender appends each command to
/// the recording file while `RecordingActive` is set; this class sets and
/// clears the flags, writes the file's first line (where the recording
/// started) and replays the file.
class RecordingController {
public:
    struct Needs {
        SessionState& state;
        WorldState& world;
        CommandSender& sender;
        InboundQueue& inbound;
        UserDialogs& dialogs;
        const LoadedScreen& screen;
    };

    static constexpr const char* StartRecordingCaption = "Start Recording";
    static constexpr const char* StopRecordingCaption = "Stop Recording";
    static constexpr const char* StartPlaybackCaption = "Start Playback";
    static constexpr const char* StopPlaybackCaption = "Stop Playback";
    /// A replayed line longer than this is cut: the file is the player's to
    /// edit, and no command of the game comes near it.
    static constexpr qint64 MaxLineBytes = 8192;

    explicit RecordingController(Needs needs);

    void cmdRecording_Click();
    void cmdPlayback_Click();

    /// The file opened and its start square sent, the first step following
    /// from the location update that brings; the missing-file message when
    /// there is no recording.
    void StartPlayback();
    void StopPlayback();
    /// The next recorded command sent; after the last, the first again.
    /// Called by each location update off the bank square.
    void PlaybackStep();

    /// The screen goes: recording and playback stop with it, so that the
    /// next screen's idle captions are true.
    void screenUnloading();
    /// The buttons of a newly loaded screen shown as the state stands.
    void showState();

private:
    QString recordingFile() const;
    bool openForReplay();
    QString readLine();

    Needs m_needs;
    QFile m_playback; // PlaybackFileNumber: open while playback runs
};

} // namespace gloomveil
