#include "RecordingController.h"

#include "CommandSender.h"
#include "InboundQueue.h"
#include "SessionState.h"
#include "TextFiles.h"
#include "UserDialogs.h"
#include "WireText.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QPushButton>

namespace gloomveil {

RecordingController::RecordingController(Needs needs)
    : m_needs(std::move(needs)) {}

QString RecordingController::recordingFile() const {
    // The name the player typed, kept a plain file name in the home folder.
    return m_needs.sender.recordingFilePath(m_needs.state.CurrentUserName);
}

void RecordingController::showState() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    const SessionState& state = m_needs.state;
    screen->cmdRecording()->setText(QString::fromLatin1(
        state.RecordingActive ? StopRecordingCaption : StartRecordingCaption));
    screen->cmdPlayback()->setText(QString::fromLatin1(
        state.PlaybackActive ? StopPlaybackCaption : StartPlaybackCaption));
    // One at a time: a recording made during playback would append to the
    // very file being replayed, and the replay would never end.
    screen->cmdRecording()->setEnabled(!state.PlaybackActive);
    screen->cmdPlayback()->setEnabled(!state.RecordingActive);
}

void RecordingController::cmdRecording_Click() {
    SessionState& state = m_needs.state;
    if (state.RecordingActive) {
        state.RecordingActive = false;
        showState();
        return;
    }
    if (state.PlaybackActive)
        return;
    if (!m_needs.dialogs.questionBox(
            QStringLiteral("Are you sure you want to start recording.  This will delete all "
                           "previous logs for this player?")))
        return;
    if (!writeTextFile(recordingFile(), m_needs.world.CurrentLocation + QStringLiteral("\r\n"))) {
        m_needs.dialogs.errorBox(QStringLiteral("The log file cannot be written for ") +
                                 state.CurrentUserName);
        return;
    }
    state.RecordingActive = true;
    showState();
}

void RecordingController::cmdPlayback_Click() {
    SessionState& state = m_needs.state;
    if (!state.PlaybackActive) {
        if (state.RecordingActive)
            return;
        state.PlaybackActive = true;
        showState();
        StartPlayback();
        return;
    }
    StopPlayback();
    state.PlaybackActive = false;
    showState();
}

bool RecordingController::openForReplay() {
    m_playback.close();
    m_playback.setFileName(recordingFile());
    return m_playback.open(QIODevice::ReadOnly);
}

QString RecordingController::readLine() {
    QByteArray line = m_playback.readLine(MaxLineBytes);
    // The rest of a line cut at the bound is passed over.
    if (!line.endsWith('\n')) {
        while (!m_playback.atEnd()) {
            const QByteArray rest = m_playback.readLine(MaxLineBytes);
            if (rest.isEmpty() || rest.endsWith('\n'))
                break;
        }
    }
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return textFromBytes(line);
}

void RecordingController::StartPlayback() {
    if (!openForReplay()) {
        m_needs.dialogs.errorBox(QStringLiteral("The log file does not exist for ") +
                                 m_needs.state.CurrentUserName + QStringLiteral(" - Knobber!"));
        // Nothing to replay: the buttons go back to rest.
        m_needs.state.PlaybackActive = false;
        showState();
        return;
    }
    const QString start = QStringLiteral("T:") + readLine();
    // The queued move places the player on the start square; that location
    // update sends the first recorded command.
    m_needs.inbound.AddToQueue(start);
    m_needs.sender.SendCommand(start);
}

void RecordingController::StopPlayback() {
    m_playback.close();
}

void RecordingController::PlaybackStep() {
    if (!m_playback.isOpen())
        return;
    if (m_playback.atEnd()) {
        if (!openForReplay())
            return;
        readLine(); // the start square is used once, at the start
        // A recording of its first line alone has nothing to send.
        if (m_playback.atEnd())
            return;
    }
    m_needs.sender.SendCommand(readLine());
}

void RecordingController::screenUnloading() {
    StopPlayback();
    m_needs.state.PlaybackActive = false;
    m_needs.state.RecordingActive = false;
}

} // namespace gloomveil
