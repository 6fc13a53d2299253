#include "ClientCore.h"

#include "ProgramShell.h"

namespace gloomveil {

ClientCore::ClientCore(HomeFolder home, UserDialogs& dialogs, ProgramShell& shell)
    : m_home(std::move(home))
    , m_dialogs(dialogs)
    , m_shell(shell)
    , m_logs(m_home)
    , m_sender(m_state, m_connection, m_home, dialogs, shell)
    , m_inbound(
          m_ring, [this](const QString& text) { m_sender.SendCommand(text); }, shell)
    , m_receive([this](const Frame& frame) { m_inbound.AddToQueue(frame); }, dialogs, shell)
    , m_dispatcher({m_ring, m_inbound, m_receive, m_state, m_logs, dialogs, m_infoList, shell})
    , m_generic(m_state, m_sender, dialogs, m_infoList, m_gameScreen) {
    m_connection.setArrivalHandler([this](const QByteArray& bytes, qint64 reported) {
        m_receive.dataArrival(bytes, reported);
    });
    m_inbound.setSpaceWaiter([this] { m_dispatcher.dispatchNextForSpace(); });
    m_generic.registerHandlers(m_dispatcher);

    QObject::connect(&m_connection, &Connection::connected, &m_connection,
                     [this] {
                         m_peerClosed = false;
                         m_receive.connectionOpened();
                     });
    QObject::connect(&m_connection, &Connection::closedByPeer, &m_connection,
                     [this] { onConnectionClosedByPeer(); });
    QObject::connect(&m_dispatcher, &Dispatcher::idle, &m_dispatcher, [this] {
        // The player learns of a lost link once everything the server sent
        // before closing has been handled, as a send would have told them;
        // never on top of a handler's message (a tick inside its dialog), and
        // not at all when that handler ended the program (BOOTED).
        if (m_peerClosed && m_state.LoginAccepted && !m_state.ClosingDown &&
            !m_dispatcher.isHandling() && !m_shell.hasEnded()) {
            m_peerClosed = false;
            m_sender.failFatally();
        }
    });
}

void ClientCore::onConnectionClosedByPeer() {
    m_peerClosed = true;
    m_receive.connectionClosed();
}

} // namespace gloomveil
