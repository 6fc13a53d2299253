#pragma once

#include "LevelHandler.h"
#include "LevelStore.h"
#include "ChatHandler.h"
#include "ClientListener.h"
#include "ContactHandler.h"
#include "GameEvents.h"
#include "GroupBook.h"
#include "LoginHandler.h"
#include "PasswordWorkers.h"
#include "PlayerRegistry.h"
#include "SendSchedule.h"
#include "ServerCommands.h"
#include "ServerParts.h"
#include "ServerSettings.h"
#include "SignUpHandler.h"
#include "SocketReader.h"
#include "TalkData.h"
#include "World.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <optional>

namespace gloomveil::server {

class AccountStore;
class BankHandler;
class ClanStore;
class ClientConnection;
class CombatHandler;
class CombatStore;
class ConversationHandler;
class Experience;
class GoldStore;
class GroupHandler;
class QuestHandler;
class QuestStore;
class TradeHandler;
class WorldHandler;
class ShopStore;
class HighScoreStore;
class HighScoreHandler;
class WorldStore;

/// The server's hub, event-driven on one thread (password hashes are worked
/// out on a few threads of their own): accepts clients, gives each a
/// connection number, and hands each client text to the handler of its
/// keyword.
class GameServer : public QObject {
    Q_OBJECT
public:
    GameServer(const ServerSettings& settings, AccountStore& store, QObject* parent = nullptr);
    ~GameServer() override;

    /// Reads the world folder of the settings and opens the world's store;
    /// false with the reason in error. Without a world folder the server is
    /// a lobby only. listen() does it when it has not been done.
    bool openWorld(QString* error);
    /// Starts listening; false with the reason in error.
    bool listen(QString* error);
    quint16 port() const { return m_server.serverPort(); }
    QHostAddress address() const { return m_server.serverAddress(); }

    const PlayerRegistry& registry() const { return m_registry; }
    /// What happens in the world, for the handlers that follow it; filled
    /// when the world opens.
    GameEvents& events() { return m_events; }
    /// The world read at start-up; null for a lobby-only server.
    const World* world() const { return m_world ? &*m_world : nullptr; }
    /// The keyword table every handler has registered in.
    const ServerCommands& commands() const { return m_commands; }

    // The operator's actions.
    /// Sends a command to every player online.
    void sendToAll(const QString& command);
    /// Tells the player he was booted and ends his session. False when he
    /// is not online.
    bool boot(const QString& name);
    /// Holds logins back (answered with SERVER-UPDATE) or lets them in again.
    void setLoginsDisabled(bool disabled) { m_parts.loginsDisabled = disabled; }
    bool loginsDisabled() const { return m_parts.loginsDisabled; }
    /// Tells everyone the server is shutting down, stops accepting, and
    /// emits finished() when every client has gone or after the grace time.
    void shutDown();

signals:
    void finished();

private:
    /// The fights, their store and the experience they give; after the
    /// world's handler, whose players they fight.
    bool openCombat(QString* error);
    void onNewConnection(int fd);
    void onText(ClientConnection* connection, const QString& text);
    void registerLobbyCommands();
    void onClosed(ClientConnection* connection);
    /// The bank, conversations and quests, once the world is open.
    bool openTalk(QString* error);
    int nextConnectionNumber();
    int waitingConnections() const;

    const ServerSettings& m_settings;
    SendSchedule m_sends;
    SocketReader m_reads;
    ClientListener m_server;
    PlayerRegistry m_registry;
    PasswordWorkers m_workers;
    ServerParts m_parts;
    LoginHandler m_login;
    ChatHandler m_chat;
    ContactHandler m_contacts;
    SignUpHandler m_signUp;
    ServerCommands m_commands;
    bool m_worldOpened = false;
    std::optional<World> m_world;
    std::unique_ptr<WorldStore> m_worldStore;
    std::unique_ptr<ShopStore> m_shopStore;
    std::unique_ptr<WorldHandler> m_worldHandler;
    std::unique_ptr<HighScoreStore> m_highScoreStore;
    std::unique_ptr<HighScoreHandler> m_highScores;
    // The fights; what the handlers share of what happens in the world.
    GameEvents m_events;
    std::unique_ptr<CombatStore> m_combatStore;
    std::unique_ptr<Experience> m_experience;
    std::unique_ptr<CombatHandler> m_combat;
    std::unique_ptr<LevelStore> m_levelStore;
    std::unique_ptr<LevelHandler> m_levelHandler;
    std::unique_ptr<ClanStore> m_clanStore;
    PartyBook m_partyBook;
    std::unique_ptr<GroupHandler> m_clans;
    std::unique_ptr<GroupHandler> m_parties;
    std::unique_ptr<TradeHandler> m_trades;
    // Conversations, the bank and the quests, beside the world.
    TalkData m_talk;
    std::unique_ptr<GoldStore> m_goldStore;
    std::unique_ptr<QuestStore> m_questStore;
    std::unique_ptr<BankHandler> m_bank;
    std::unique_ptr<ConversationHandler> m_conversations;
    std::unique_ptr<QuestHandler> m_quests;
    QHash<int, ClientConnection*> m_connections;
    int m_lastNumber = 0;
    bool m_shuttingDown = false;
};

} // namespace gloomveil::server
