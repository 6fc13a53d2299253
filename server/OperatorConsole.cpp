/*
 * Reads operator commands from standard input without blocking the Qt event loop. A
 * QSocketNotifier on stdin calls onInputReady, which gathers bytes until whole lines are present.
 * execute then turns each line into a GameServer action and a reply printed to stdout.
 * readStandardInput must be called before anything is read; execute can also be called directly
 * with a line.
 */
#include "OperatorConsole.h"

#include "ClientConnection.h"
#include "GameServer.h"
#include "OperatorCommands.h"
#include "ServerTexts.h"
#include "WireText.h"

#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace gloomveil::server {

OperatorConsole::OperatorConsole(GameServer& server, QObject* parent)
    : QObject(parent)
    , m_server(server) {}

OperatorConsole::~OperatorConsole() = default;

void OperatorConsole::readStandardInput() {
    m_notifier = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &OperatorConsole::onInputReady);
}

void OperatorConsole::onInputReady() {
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // A read error (n < 0) is handled the same way, so the notifier is switched off rather than
    // left reporting the same state again.
    if (n <= 0) {
        // End of input (started in the background): the server runs on.
        m_notifier->setEnabled(false);
        return;
    }
    // A chunk may end mid-line; the partial line stays in m_pending until its newline arrives with
    // a later chunk.
    m_pending.append(chunk, n);
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        // The newline is removed together with its line, so each pass finds the next line at the
        // start of the buffer; a trailing carriage return is dropped by the parser's trimming.
        const QString line = textFromBytes(m_pending.left(end));
        m_pending.remove(0, end + 1);
        const QString answer = execute(line);
        // Blank lines give an empty answer and print nothing.
        if (!answer.isEmpty()) {
            std::fprintf(stdout, "%s\n", qPrintable(answer));
            std::fflush(stdout);
        }
    }
}

QString OperatorConsole::execute(const QString& line) {
    const OperatorCommand command = parseOperatorCommand(line);
    using Kind = OperatorCommand::Kind;
    switch (command.kind) {
    case Kind::Empty:
        return QString();
    case Kind::Invalid:
        return command.problem;
    case Kind::Help:
        return operatorHelp().trimmed();
    case Kind::Warn:
        m_server.sendToAll(QStringLiteral("SHUTDOWN-WARNING:"));
        // The count is the number of players in the registry, read after the notice has gone to
        // all of them.
        return QStringLiteral("warned %1 players").arg(m_server.registry().count());
    case Kind::Shutdown:
        m_server.shutDown();
        return QStringLiteral("shutting down");
    case Kind::UpdateOn:
        m_server.setLoginsDisabled(true);
        m_server.sendToAll(QStringLiteral("SERVER-UPDATE:"));
        return QStringLiteral("logins held back for the update");
    case Kind::UpdateOff:
        m_server.setLoginsDisabled(false);
        return QStringLiteral("logins open");
    case Kind::Boot:
        return m_server.boot(command.argument)
                   ? command.argument + QStringLiteral(" booted")
                   : command.argument + QStringLiteral(" is not online");
    case Kind::MsgBox:
        m_server.sendToAll(messageBox(command.argument));
        return QStringLiteral("sent");
    case Kind::MainMsg:
        m_server.sendToAll(mainMessage(command.argument));
        return QStringLiteral("sent");
    case Kind::Msg:
        m_server.sendToAll(gameMessage(command.argument));
        return QStringLiteral("sent");
    case Kind::Players: {
        QStringList lines;
        // Each line holds the connection number, the player name and the peer address, separated
        // by single spaces.
        for (const ClientConnection* c : m_server.registry().players())
            lines +=
                QStringLiteral("%1 %2 %3").arg(c->number()).arg(c->playerName(), c->peerAddress());
        return lines.isEmpty() ? QStringLiteral("nobody is online") : lines.join(QLatin1Char('\n'));
    }
    }
    // Reached only for a kind value outside the enum's listed cases.
    return QString();
}

} // namespace gloomveil::server
