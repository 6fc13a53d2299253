#pragma once

#include "CommandQueue.h"
#include "CommandSender.h"
#include "Connection.h"
#include "Dispatcher.h"
#include "GameScreen.h"
#include "GenericCommands.h"
#include "HomeFolder.h"
#include "InboundQueue.h"
#include "InformationList.h"
#include "LogFiles.h"
#include "ReceivePath.h"
#include "SessionState.h"

namespace gloomveil {

class ProgramShell;
class UserDialogs;

/// The program-wide state and the road between the server and the handlers:
/// connection, receive path, ring, dispatcher, sender and logs. One instance
/// per run (tests make a fresh one each).
class ClientCore {
public:
    ClientCore(HomeFolder home, UserDialogs& dialogs, ProgramShell& shell);
    ClientCore(const ClientCore&) = delete;
    ClientCore& operator=(const ClientCore&) = delete;

    SessionState& state() { return m_state; }
    const HomeFolder& home() const { return m_home; }
    Connection& connection() { return m_connection; }
    ReceivePath& receivePath() { return m_receive; }
    CommandQueue& ring() { return m_ring; }
    InboundQueue& inbound() { return m_inbound; }
    Dispatcher& dispatcher() { return m_dispatcher; }
    CommandSender& sender() { return m_sender; }
    GenericCommands& genericCommands() { return m_generic; }
    InformationList& infoList() { return m_infoList; }
    /// The game screen while the game layer has one loaded.
    GameScreenLink& gameScreen() { return m_gameScreen; }
    const LogFiles& logs() const { return m_logs; }
    UserDialogs& dialogs() { return m_dialogs; }
    ProgramShell& shell() { return m_shell; }

    /// Shorthand for the sender's SendCommand.
    void SendCommand(const QString& text) { m_sender.SendCommand(text); }

private:
    void onConnectionClosedByPeer();

    SessionState m_state;
    HomeFolder m_home;
    UserDialogs& m_dialogs;
    ProgramShell& m_shell;
    LogFiles m_logs;
    InformationList m_infoList;
    GameScreenLink m_gameScreen;
    Connection m_connection;
    CommandSender m_sender;
    CommandQueue m_ring;
    InboundQueue m_inbound;
    ReceivePath m_receive;
    Dispatcher m_dispatcher;
    GenericCommands m_generic;
    bool m_peerClosed = false;
};

} // namespace gloomveil
