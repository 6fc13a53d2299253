#include "ReceivePath.h"

#include "ProgramShell.h"
#include "RaisedError.h"
#include "UserDialogs.h"
#include "WireText.h"

#include <QScopeGuard>

#include <limits>
#include <new>
#include <optional>
#include <utility>

namespace gloomveil {

namespace {

const QByteArray UpdateNow = QByteArrayLiteral("UPDATENOW");
const QByteArray NoUpdateNow = QByteArrayLiteral("NOUPDATENOW");

} // namespace

ReceivePath::ReceivePath(FrameSink addToQueue, UserDialogs& dialogs, ProgramShell& shell)
    : m_addToQueue(std::move(addToQueue))
    , m_dialogs(dialogs)
    , m_shell(shell)
    , m_updateAddress(latin(DefaultUpdateAddress)) {}

QString ReceivePath::ReceiveBuffer() const {
    return textFromBytes(m_buffer.constData() + m_bufferStart, m_buffer.size() - m_bufferStart);
}

void ReceivePath::dataArrival(const QByteArray& bytes, qint64 reported) {
    if (m_shell.hasEnded())
        return;
    m_pendingChunk.append(bytes);
    // A wait inside the current arrival (a dialog, the ring-full wait) let the
    // socket deliver again: those bytes are framed when that arrival returns,
    // so frames never overtake each other.
    if (m_inArrival)
        return;
    if (m_pendingChunk.size() < reported)
        return;
    m_inArrival = true;
    const auto arrivalOver = qScopeGuard([this] {
        m_inArrival = false;
        // A frame cut short by a close can never complete: let the
        // dispatcher take what came before it.
        if (m_closedDuringArrival) {
            m_closedDuringArrival = false;
            m_receiveBusy = false;
        }
    });
    while (!m_pendingChunk.isEmpty() && !m_shell.hasEnded()) {
        QByteArray chunk;
        chunk.swap(m_pendingChunk);
        processChunk(chunk);
    }
}

void ReceivePath::connectionClosed() {
    if (m_inArrival)
        m_closedDuringArrival = true;
    else
        m_receiveBusy = false;
}

void ReceivePath::connectionOpened() {
    m_pendingChunk.clear();
    m_buffer.clear();
    m_bufferStart = 0;
    m_headerSearched = 0;
    m_frameIncomplete = false;
    m_headerIncomplete = false;
    m_frameLength = 0;
    m_headerAt = 0;
    m_receiveBusy = false;
    m_updatePromptActive = false;
}

void ReceivePath::processChunk(const QByteArray& chunk) {
    if (m_updatePromptActive)
        return;
    m_receiveBusy = true;
    Step step = Step::CheckingUnframed;
    std::optional<RaisedError> failure;
    try {
        // The version check's replies are only looked for where a frame would
        // start: text inside a frame that happens to begin a read is payload.
        // A reply cut by the network waits (between frames) for its rest
        // instead of being taken for a corrupt frame.
        const QByteArray bytes =
            m_unframedStart.isEmpty() ? chunk : std::exchange(m_unframedStart, {}) + chunk;
        if (isBetweenFrames() && isCutUnframedReply(bytes)) {
            m_unframedStart = bytes;
            return;
        }
        if (isBetweenFrames() && bytes.startsWith(UpdateNow)) {
            m_updatePromptActive = true;
            m_dialogs.showMessage(
                QStringLiteral("There is a software update available.\rYou must update before you "
                               "can continue\rWhen download starts click 'Open from current "
                               "location'."));
            if (!m_shell.hasEnded())
                m_shell.openWebAddress(m_updateAddress);
            m_shell.endProgram();
            return;
        }
        if (isBetweenFrames() && bytes.startsWith(NoUpdateNow)) {
            m_versionConfirmed = true;
            return;
        }
        m_buffer.append(bytes);
        step = Step::FramingFirst;
        if (frameBuffer(step) == FramingResult::Corrupt) {
            m_dialogs.messageBox(QStringLiteral("FATAL STREAM ERROR"));
            m_shell.endProgram();
        }
    } catch (...) {
        failure = currentArrivalError();
    }
    if (!failure)
        return;
    m_dialogs.messageBox(arrivalErrorText(*failure, step));
    // The frame that failed was cut off already; go on with the frames
    // behind it so none of them waits for an arrival that may not come.
    Step resumeStep = Step::AfterQueued;
    try {
        if (!m_shell.hasEnded() && frameBuffer(resumeStep) == FramingResult::Corrupt) {
            m_dialogs.messageBox(QStringLiteral("FATAL STREAM ERROR"));
            m_shell.endProgram();
        }
        return;
    } catch (...) {
        failure = currentArrivalError();
    }
    // Another failing frame: report it and leave the rest for the next
    // arrival rather than looping inside one.
    m_dialogs.messageBox(arrivalErrorText(*failure, resumeStep));
}

RaisedError ReceivePath::currentArrivalError() {
    try {
        throw;
    } catch (const RaisedError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return RaisedError(runtime_error::OutOfMemory, QStringLiteral("DataArrival"),
                           QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        return RaisedError(runtime_error::InternalError, QStringLiteral("DataArrival"),
                           QStringLiteral("Internal error: ") +
                               QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return RaisedError(runtime_error::InternalError, QStringLiteral("DataArrival"),
                           QStringLiteral("Internal error"));
    }
}

bool ReceivePath::isCutUnframedReply(const QByteArray& bytes) {
    const auto cutFrom = [&](const QByteArray& reply) {
        return !bytes.isEmpty() && bytes.size() < reply.size() && reply.startsWith(bytes);
    };
    return cutFrom(UpdateNow) || cutFrom(NoUpdateNow);
}

bool ReceivePath::isBetweenFrames() const {
    return !m_frameIncomplete && !m_headerIncomplete && m_bufferStart == m_buffer.size();
}

bool ReceivePath::readHeader(qsizetype at) {
    std::int64_t number = 0;
    for (qsizetype i = m_bufferStart + 1; i < at; ++i) {
        const char c = m_buffer.at(i);
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        if (number > MaxFrameLength)
            return false;
    }
    const std::int64_t length = number + (at - m_bufferStart + 1);
    if (length > MaxFrameLength)
        return false;
    m_frameLength = static_cast<std::int32_t>(length);
    m_headerAt = at - m_bufferStart;
    return true;
}

ReceivePath::FramingResult ReceivePath::frameBuffer(Step& step) {
    for (;;) {
        if (m_shell.hasEnded())
            return FramingResult::Waiting;
        const qsizetype available = m_buffer.size() - m_bufferStart;
        if (available == 0) {
            m_receiveBusy = false;
            compactBuffer();
            return FramingResult::BufferEmptied;
        }
        if (m_headerIncomplete) {
            // Resume the search where the last arrival left it: a header
            // dripping in must not be rescanned from its start every time.
            const qsizetype at = m_buffer.indexOf('@', m_bufferStart + m_headerSearched);
            if (at < 0) {
                m_headerSearched = available;
                compactBuffer();
                return available > MaxFrameLength ? FramingResult::Corrupt : FramingResult::Waiting;
            }
            if (!readHeader(at))
                return FramingResult::Corrupt;
            m_headerIncomplete = false;
            m_headerSearched = 0;
        } else if (!m_frameIncomplete) {
            const char first = m_buffer.at(m_bufferStart);
            if (first != '#' && first != 'Z')
                return FramingResult::Corrupt;
            const qsizetype at = m_buffer.indexOf('@', m_bufferStart);
            if (at < 0) {
                m_headerIncomplete = true;
                m_frameIncomplete = true;
                m_headerSearched = available;
                compactBuffer();
                return FramingResult::Waiting;
            }
            if (!readHeader(at))
                return FramingResult::Corrupt;
        }
        if (available < m_frameLength) {
            m_frameIncomplete = true;
            compactBuffer();
            return FramingResult::Waiting;
        }
        step = Step::CuttingFrame;
        m_frameIncomplete = false;
        // The buffer is not touched while the frame is handed on: bytes that
        // arrive meanwhile wait in PendingChunk.
        const Frame frame = readFrame(
            QByteArrayView(m_buffer.constData() + m_bufferStart, m_frameLength), m_headerAt);
        m_bufferStart += m_frameLength;
        step = Step::QueueingFrame;
        m_addToQueue(frame);
        step = Step::AfterQueued;
    }
}

void ReceivePath::compactBuffer() {
    // Drops the bytes framed already; cheap, because at most one partial
    // frame stays behind.
    if (m_bufferStart == m_buffer.size())
        m_buffer.clear();
    else
        m_buffer.remove(0, m_bufferStart);
    m_bufferStart = 0;
}

QString ReceivePath::arrivalErrorText(const RaisedError& error, Step step) {
    return QStringLiteral("Error in Data Arrival\rErr: %1 - %2Occured at Entry Point %3\r"
                          "Please report this error to %4")
        .arg(error.number())
        .arg(error.description())
        .arg(static_cast<int>(step))
        .arg(latin(SupportEmailAddress));
}

} // namespace gloomveil
