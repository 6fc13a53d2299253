#pragma once

#include "Frame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace gloomveil {

class ProgramShell;
class RaisedError;
class UserDialogs;

/// Where the player can fetch a required client update.
inline constexpr const char* DefaultUpdateAddress =
    "https://gloomveil.example/update/GloomveilPatch.exe";
/// Whom error reports ask the player to write to.
inline constexpr const char* SupportEmailAddress = "support@gloomveil.example";

/// The largest frame (header and payload) a peer may announce; more is a
/// corrupt stream, not an allocation.
inline constexpr std::int32_t MaxFrameLength = 64 * 1024 * 1024 + 32;

/// Cuts the server's byte stream into frames and hands each complete frame,
/// its header read, to the queue; recognises the version check's two
/// unframed replies.
class ReceivePath {
public:
    /// Receives each complete frame; its payload is borrowed for the call.
    using FrameSink = std::function<void(const Frame& frame)>;

    /// How far an arrival had got when an error interrupted it.
    enum class Step {
        CheckingUnframed = 2,
        FramingFirst = 3,
        CuttingFrame = 4,
        QueueingFrame = 5,
        AfterQueued = 6
    };

    ReceivePath(FrameSink addToQueue, UserDialogs& dialogs, ProgramShell& shell);

    void setUpdateAddress(const QString& address) { m_updateAddress = address; }

    /// One data arrival: the bytes read and the count the socket reported.
    void dataArrival(const QByteArray& bytes, qint64 reported);

    /// The server closed the connection: a frame still incomplete can never
    /// complete on it, so the dispatcher may take what was queued before.
    /// The framer's own state is kept.
    void connectionClosed();

    /// A new connection: its stream starts between frames, whatever the last
    /// one left cut short.
    void connectionOpened();

    // The receive state, readable for the dispatcher, the version check and tests.
    bool ReceiveBusy() const { return m_receiveBusy; }
    bool VersionConfirmed() const { return m_versionConfirmed; }
    void clearVersionConfirmed() { m_versionConfirmed = false; }
    bool UpdatePromptActive() const { return m_updatePromptActive; }
    bool FrameIncomplete() const { return m_frameIncomplete; }
    bool HeaderIncomplete() const { return m_headerIncomplete; }
    std::int32_t FrameLength() const { return m_frameLength; }
    QString PendingChunk() const { return QString::fromLatin1(m_pendingChunk); }
    /// The frame being assembled and any bytes behind it.
    QString ReceiveBuffer() const;

    /// The text of the "Error in Data Arrival" report.
    static QString arrivalErrorText(const RaisedError& error, Step step);
    /// The exception being handled, as the error an arrival reports: our own
    /// errors as they are, anything else as out of memory or internal error.
    static RaisedError currentArrivalError();

private:
    enum class FramingResult { Waiting, BufferEmptied, Corrupt };

    void processChunk(const QByteArray& chunk);
    FramingResult frameBuffer(Step& step);
    bool readHeader(qsizetype at);
    bool isBetweenFrames() const;
    /// The start of a version-check reply, not all of it: more is to come.
    static bool isCutUnframedReply(const QByteArray& bytes);
    void compactBuffer();

    FrameSink m_addToQueue;
    UserDialogs& m_dialogs;
    ProgramShell& m_shell;
    QString m_updateAddress;

    QByteArray m_pendingChunk;      // PendingChunk
    QByteArray m_unframedStart;     // the start of a version-check reply cut by the network
    QByteArray m_buffer;            // ReceiveBuffer, from m_bufferStart on
    qsizetype m_bufferStart = 0;    // bytes before this were framed already
    qsizetype m_headerSearched = 0; // bytes after m_bufferStart known to hold no "@"
    bool m_frameIncomplete = false;
    std::int32_t m_frameLength = 0;
    qsizetype m_headerAt = 0; // the "@" of the frame at the front, from its start
    bool m_headerIncomplete = false;
    bool m_receiveBusy = false;
    bool m_updatePromptActive = false;
    bool m_versionConfirmed = false;
    bool m_inArrival = false;
    bool m_closedDuringArrival = false;
};

} // namespace gloomveil
