/*
 * Drives inbound command handling from a timer. Each tick refreshes the clock caption at most once
 * a second, then dispatches at most one text from the ring, unless an arrival is in progress or
 * closing down ends the program. A text starting with "Z" is inflated first. A text holding "#"
 * (other than bulk text kept whole) goes back to the inbound queue to be split; otherwise the
 * keyword before the first ":" picks the registered handler. Exceptions from handlers are caught
 * and listed in the information list, so a bad command is dropped while the timer keeps running.
 */
#include "Dispatcher.h"

#include "CommandQueue.h"
#include "EventPump.h"
#include "Frame.h"
#include "InboundQueue.h"
#include "InformationList.h"
#include "LogFiles.h"
#include "ProgramShell.h"
#include "RaisedError.h"
#include "ReceivePath.h"
#include "SessionState.h"
#include "UserDialogs.h"
#include "WireText.h"

#include <QDateTime>
#include <QLocale>
#include <QScopeGuard>

namespace gloomveil {

QString commandKeyword(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // "RESPAWN:x" gives "RESPAWN", and text with no colon is returned whole.
    return colon < 0 ? text : text.left(colon);
}

Dispatcher::Dispatcher(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(parts) {
    m_timer.setObjectName(QStringLiteral("tmrProcessCommands"));
    m_timer.setInterval(TickIntervalMs);
    // A precise timer keeps the ticks close to their interval.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Dispatcher::tick);
}

DuplicateKeyword::DuplicateKeyword(const QString& keyword)
    : std::logic_error("inbound keyword registered twice: \"" + keyword.toStdString() + '"') {}

void Dispatcher::registerCommands(std::initializer_list<Command> table) {
    for (const Command& command : table)
        registerHandler(QString::fromLatin1(command.keyword), command.handler);
}

void Dispatcher::registerHandler(const QString& keyword, Handler handler) {
    // A duplicate throws instead of replacing, so the first handler stays. In a table, the rows
    // before the duplicate remain registered.
    if (m_handlers.contains(keyword))
        throw DuplicateKeyword(keyword);
    m_handlers.insert(keyword, std::move(handler));
}

void Dispatcher::start() {
    m_timer.start();
}

void Dispatcher::tick() {
    // Once the program has ended, the next tick stops the timer and does nothing else.
    if (m_parts.shell.hasEnded()) {
        m_timer.stop();
        return;
    }
    // Restarting gives the timer a fresh registration, so that a handler that
    // waits with events running (a modal dialog) sees further ticks inside it.
    if (m_timer.isActive())
        m_timer.start();

    // The caption shows minutes; reading the clock once a second keeps an
    // idle client from asking the system for the local time 25 times a second.
    if (!m_clockRead.isValid() || m_clockRead.elapsed() >= 1000) {
        m_clockRead.start();
        emit timeCaptionChanged(
            QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    }

    takeTurn();
}

bool Dispatcher::takeTurn() {
    // Closing down takes precedence over texts still waiting in the ring.
    if (m_parts.state.ClosingDown) {
        m_timer.stop();
        m_parts.shell.endProgram();
        return false;
    }
    // While an arrival is being received, ticks take nothing; only dispatchNextForSpace takes a
    // text then.
    if (m_parts.receive.ReceiveBusy())
        return false;
    if (m_parts.ring.isEmpty()) {
        emit idle();
        return false;
    }
    dispatchText(m_parts.ring.take());
    return true;
}

int Dispatcher::dispatchPending() {
    int dispatched = 0;
    // takeTurn returns false on an empty ring, a busy receive or closing down, which ends the
    // loop. Texts queued by handlers keep it going.
    while (!m_parts.shell.hasEnded() && takeTurn())
        ++dispatched;
    return dispatched;
}

void Dispatcher::dispatchNextForSpace() {
    // It first waits one tick interval with events running, so ordinary ticks may make room. A
    // text is taken directly only if the ring is still full after that.
    pauseFor(m_timer.interval());
    if (m_parts.ring.isFull() && !m_parts.shell.hasEnded())
        dispatchText(m_parts.ring.take());
}

void Dispatcher::dispatchText(const QString& taken) {
    QString text = taken;
    try {
        if (text.startsWith(QLatin1Char('Z'))) {
            const QString source = QStringLiteral("ProcessCommands");
            const QByteArray bytes = bytesFromText(text);
            // A length field that cannot be read raises a RaisedError here, which the catch below
            // reports as a dropped command.
            const Frame frame = readFrame(bytes);
            requireReadableLength(frame, source);
            m_parts.logs.appendLogin(QStringLiteral("Uncompressing String"));
            text = inflateFrame(frame, source);
            m_parts.logs.appendLogin(QStringLiteral("Finished Uncompressing String ") +
                                     commandKeyword(text));
            // Inflated text with "#" holds several commands. It is handed to the inbound queue to
            // be split and is not command-logged at this point.
            if (text.contains(QLatin1Char('#'))) {
                m_parts.inbound.SplitCommands(text);
                return;
            }
        }
        if (m_parts.state.CommandLogEnabled)
            m_parts.logs.appendCommand(text);
        if (text.contains(QLatin1Char('#')) && !text.startsWith(QLatin1Char('Z')) &&
            !isKeptWholeBulkText(text)) {
            m_parts.inbound.SplitCommands(text);
            return;
        }
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        // Text with no ":" never matches a handler, even one equal to a keyword, and is reported
        // as unknown.
        const auto handler =
            colon < 0 ? m_handlers.constEnd() : m_handlers.constFind(text.left(colon));
        if (handler == m_handlers.constEnd()) {
            reportUnknown(text);
            return;
        }
        // This is a counter rather than a flag because a handler's dialog runs ticks that can
        // start further handlers. The guard decrements even when the handler throws.
        ++m_handlersRunning;
        const auto done = qScopeGuard([this] { --m_handlersRunning; });
        (*handler)(text);
    } catch (const RaisedError& error) {
        reportHandlerFailure(text, error.description());
    } catch (const std::exception& error) {
        reportHandlerFailure(text, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        // Nothing may unwind through the event loop.
        reportHandlerFailure(text, QStringLiteral("Internal error"));
    }
}

void Dispatcher::reportUnknown(const QString& text) {
    // A text holding "Server Version" is only listed, with no message box.
    if (!text.contains(QLatin1String("Server Version")))
        m_parts.dialogs.messageBox(QStringLiteral("Corrupted command detected: ") + text);
    m_parts.infoList.addLine(text, true);
}

void Dispatcher::reportHandlerFailure(const QString& text, const QString& reason) {
    // Orderly: the command is dropped and named in the information list; the
    // timer keeps running.
    m_parts.infoList.addLine(
        QStringLiteral("Command not handled (") + reason + QStringLiteral("): ") + text, true);
}

} // namespace gloomveil
