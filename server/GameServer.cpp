/*
 * Owns the listening socket and every client connection, and sends each received text to the
 * handler registered for its keyword in m_commands. The lobby's handlers are made at construction
 * and share m_parts; openWorld adds clans, parties and, when a world folder is set, the world,
 * fights, levels, trades, bank, conversations and quests, registering their commands and wiring
 * them to each other through m_events and the m_parts callbacks. New connections get a number from
 * 1 to 32767, or are closed at once when too many wait to log in or the server is shutting down.
 * shutDown stops accepting, warns players and emits finished when the last connection is gone or
 * the grace time runs out.
 */
#include "GameServer.h"

#include "AccountStore.h"
#include "BankHandler.h"
#include "ClanStore.h"
#include "ClientConnection.h"
#include "ClientTexts.h"
#include "CombatHandler.h"
#include "CombatStore.h"
#include "Experience.h"
#include "ConversationHandler.h"
#include "GoldStore.h"
#include "GroupHandler.h"
#include "HighScoreHandler.h"
#include "HighScoreStore.h"
#include "QuestHandler.h"
#include "QuestStore.h"
#include "ServerTexts.h"
#include "ShopStore.h"
#include "TalkFiles.h"
#include "TradeHandler.h"
#include "WorldFiles.h"
#include "WorldHandler.h"
#include "WorldStore.h"

#include <QTimer>

#include <cstdio>

#include <unistd.h>

namespace gloomveil::server {

namespace {

// Connection numbers are shown to players and read back as 16-bit numbers.
constexpr int HighestConnectionNumber = 32767;

} // namespace

GameServer::GameServer(const ServerSettings& settings, AccountStore& store, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_sends(settings.newsDelayMs)
    , m_workers(settings.hashThreads)
    , m_parts{settings, store, m_registry, m_workers, false, {}, {}}
    , m_login(m_parts)
    , m_chat(m_parts)
    , m_contacts(m_parts)
    , m_signUp(m_parts) {
    // The lobby's commands are registered here; the world's commands are added later, by
    // openWorld.
    registerLobbyCommands();
    m_server.accepted = [this](int fd) { onNewConnection(fd); };
}

GameServer::~GameServer() {
    // The connections go with us; none may report back into a half-gone hub.
    for (ClientConnection* c : std::as_const(m_connections))
        disconnect(c, nullptr, this, nullptr);
    // The callbacks capture this, so they are cleared before the handlers they call are destroyed.
    m_parts.playerAccepted = nullptr;
    m_parts.playerLeaving = nullptr;
    m_chat.setGroups(nullptr, nullptr);
}

bool GameServer::openWorld(QString* error) {
    if (m_worldOpened)
        return true;
    // Set before the first step, so any later call returns true at once, whatever the first call's
    // outcome.
    m_worldOpened = true;
    // Clans and parties are the lobby's as well as the world's.
    m_clanStore = std::make_unique<ClanStore>(m_settings.dataFolder);
    if (!m_clanStore->open(error)) {
        *error = QStringLiteral("the clans' store: ") + *error;
        return false;
    }
    // One GroupHandler type serves both groups, told apart by the keyword it is given; clans keep
    // a store in the data folder, parties use m_partyBook.
    m_clans = std::make_unique<GroupHandler>(m_parts, *m_clanStore, QStringLiteral("CLAN"));
    m_parties = std::make_unique<GroupHandler>(m_parts, m_partyBook, QStringLiteral("PARTY"));
    m_clans->registerCommands(m_commands);
    m_parties->registerCommands(m_commands);
    m_chat.setGroups(m_clans.get(), m_parties.get());
    // Run for each accepted login: clans and parties always, the world, conversation and quest
    // handlers only when the world has made them.
    m_parts.playerAccepted = [this](ClientConnection& c) {
        m_clans->loggedIn(c);
        m_parties->loggedIn(c);
        if (m_worldHandler)
            m_worldHandler->loggedIn(c);
        if (m_conversations)
            m_conversations->loggedIn(c);
        if (m_quests)
            m_quests->loggedIn(c);
    };
    m_parts.playerLeaving = [this](ClientConnection& c) {
        // Leaving the world breaks his trade; a party lasts only while its
        // members are online.
        if (m_worldHandler)
            m_worldHandler->leave(c);
        if (m_highScores)
            m_highScores->leave(c);
        m_clans->loggedOut(c, false);
        m_parties->loggedOut(c, true);
    };
    // Without a world folder the server runs the lobby with clans and parties only.
    if (m_settings.worldFolder.isEmpty())
        return true;
    m_world = readWorld(m_settings.worldFolder, error);
    if (!m_world) {
        *error = QStringLiteral("the world: ") + *error;
        return false;
    }
    m_worldStore = std::make_unique<WorldStore>(m_settings.dataFolder);
    if (!m_worldStore->open(error)) {
        *error = QStringLiteral("the world's store: ") + *error;
        // Each failure below drops the world that was read; handlers already made stay in place.
        m_world.reset();
        return false;
    }
    m_shopStore = std::make_unique<ShopStore>(m_settings.dataFolder);
    if (!m_shopStore->open(*m_world, error)) {
        *error = QStringLiteral("the shops' store: ") + *error;
        m_world.reset();
        return false;
    }
    m_levelStore = std::make_unique<LevelStore>(m_settings.dataFolder);
    if (!m_levelStore->open(error)) {
        *error = QStringLiteral("the levels' store: ") + *error;
        m_world.reset();
        return false;
    }
    m_worldHandler =
        std::make_unique<WorldHandler>(m_parts, *m_world, *m_worldStore, m_shopStore.get());
    m_worldHandler->registerCommands(m_commands);
    m_highScoreStore = std::make_unique<HighScoreStore>(m_settings.dataFolder);
    if (!m_highScoreStore->open(error)) {
        *error = QStringLiteral("the high score's store: ") + *error;
        m_world.reset();
        return false;
    }
    m_highScores = std::make_unique<HighScoreHandler>(
        *m_highScoreStore,
        HighScoreHandler::World{[this](ClientConnection& c) { return m_worldHandler->isInGame(c); },
                                [this](ClientConnection& c, int amount) {
                                    m_worldHandler->goldPaid(c, amount);
                                }});
    m_highScores->registerCommands(m_commands);
    // Must come after the world handler exists, since the fights are given it and it is told about
    // them.
    if (!openCombat(error)) {
        m_world.reset();
        return false;
    }
    m_levelHandler = std::make_unique<LevelHandler>(LevelHandler::Needs{
        m_parts, m_world->levels(), *m_levelStore,
        [this](ClientConnection& c) { return m_worldHandler->standingOf(c); },
        [this](const ClientConnection& c) { return m_combat->playerHealth(c); },
        // The bank opens with the talk below, before anyone can enter.
        [this](const QString& name) { return m_goldStore ? m_goldStore->inBank(name) : 0; },
        WorldHandler::MaxMana, WorldHandler::ManaRefillMs});
    m_levelHandler->registerCommands(m_commands);
    // After the world's own answers and the fights' counts.
    m_events.enteredWorldSubscribers.push_back(
        [this](ClientConnection& c) { m_levelHandler->tellLevels(c); });
    m_events.experienceGainedSubscribers.push_back(
        [this](ClientConnection& c, qint64, qint64 total) {
            m_levelHandler->experienceChanged(c, total);
        });
    m_trades = std::make_unique<TradeHandler>(m_parts, *m_worldHandler, *m_worldStore);
    m_trades->registerCommands(m_commands);
    if (!openTalk(error)) {
        m_world.reset();
        return false;
    }
    return true;
}

bool GameServer::openCombat(QString* error) {
    m_combatStore = std::make_unique<CombatStore>(m_settings.dataFolder);
    if (!m_combatStore->open(error)) {
        *error = QStringLiteral("the fights' store: ") + *error;
        return false;
    }
    // Every experience award goes through this one object, so storing always comes before telling
    // m_events.
    m_experience = std::make_unique<Experience>(*m_combatStore, m_events);
    m_combat = std::make_unique<CombatHandler>(
        CombatHandler::Needs{*m_world, *m_worldHandler, *m_combatStore, *m_experience, m_events});
    m_combat->registerCommands(m_commands);
    // The world handler reports its events through m_events only from here on.
    m_worldHandler->setEvents(&m_events);
    m_worldHandler->setCombatState(m_combat.get());
    m_events.enteredWorldSubscribers.push_back(
        [this](ClientConnection& c) { m_combat->enteredWorld(c); });
    m_events.leavingWorldSubscribers.push_back(
        [this](ClientConnection& c) { m_combat->leavingWorld(c); });
    return true;
}

bool GameServer::openTalk(QString* error) {
    // The talk files are read against the world already read, so openTalk must follow readWorld.
    std::optional<TalkData> talk = readTalkData(m_settings.worldFolder, *m_world, error);
    if (!talk) {
        *error = QStringLiteral("the world: ") + *error;
        return false;
    }
    m_talk = std::move(*talk);
    m_goldStore = std::make_unique<GoldStore>(m_settings.dataFolder);
    m_questStore = std::make_unique<QuestStore>(m_settings.dataFolder);
    // If the gold store fails, the quest store is not opened; one message covers both.
    if (!m_goldStore->open(error) || !m_questStore->open(error)) {
        *error = QStringLiteral("the bank's and quests' store: ") + *error;
        return false;
    }
    m_bank = std::make_unique<BankHandler>(BankHandler::Needs{
        *m_worldHandler, *m_worldHandler, *m_goldStore, m_talk.thieves,
        [this](ClientConnection& c) { m_levelHandler->tellLevels(c); }});
    m_conversations = std::make_unique<ConversationHandler>(ConversationHandler::Needs{
        m_parts, *m_worldHandler, *m_worldHandler, *m_worldStore, *m_goldStore, m_talk});
    m_quests = std::make_unique<QuestHandler>(m_parts, *m_questStore, m_talk);
    m_bank->registerCommands(m_commands);
    m_conversations->registerCommands(m_commands);
    // The handlers are owned by this server for its whole life, so the lambdas below capture them
    // by reference rather than through this.
    BankHandler& bank = *m_bank;
    ConversationHandler& conversations = *m_conversations;
    QuestHandler& quests = *m_quests;
    // Each conversation step reached is passed on to the quests, which follow it by its
    // "NAME/NODE" subject.
    conversations.nodeReached = [&quests](ClientConnection& c, const QString& subject) {
        quests.nodeReached(c, subject);
    };
    m_events.enteredWorldSubscribers.push_back(
        [&quests](ClientConnection& c) { quests.playerEntered(c); });
    m_events.leavingWorldSubscribers.push_back(
        [&conversations](ClientConnection& c) { conversations.forget(c); });
    m_events.playerMovedSubscribers.push_back(
        [&bank, &conversations](ClientConnection& c, Position at) {
            // Walking away ends a conversation.
            conversations.forget(c);
            bank.playerMoved(c, at);
        });
    m_events.itemTakenSubscribers.push_back(
        [&quests](ClientConnection& c, const CarriedItem& item) { quests.itemTaken(c, item); });
    m_events.creatureKilledSubscribers.push_back(
        [&quests](ClientConnection& c, const QString& name) { quests.creatureKilled(c, name); });
    return true;
}

bool GameServer::listen(QString* error) {
    // The world and all commands are ready before the socket accepts anyone.
    if (!openWorld(error))
        return false;
    if (m_server.listen(m_settings.listenHost, m_settings.port))
        return true;
    *error = m_server.errorString();
    return false;
}

int GameServer::waitingConnections() const {
    // A retired connection no longer counts as waiting, even before it closes.
    int waiting = 0;
    for (const ClientConnection* c : m_connections)
        if (!c->isLoggedIn() && !c->isRetired())
            ++waiting;
    return waiting;
}

int GameServer::nextConnectionNumber() {
    for (int tries = 0; tries < HighestConnectionNumber; ++tries) {
        // Numbers run from 1 to 32767 and wrap: after 32767 the next try is 1. Numbers still in
        // use are skipped.
        m_lastNumber = m_lastNumber >= HighestConnectionNumber ? 1 : m_lastNumber + 1;
        if (!m_connections.contains(m_lastNumber))
            return m_lastNumber;
    }
    // 0 means every number is taken; the caller treats it as a refusal.
    return 0;
}

void GameServer::onNewConnection(int fd) {
    // Connections that never log in must not pile up: past the cap a new
    // one is refused until some have logged in, gone, or timed out.
    const bool full = waitingConnections() >= m_settings.maxWaitingConnections;
    // During shutdown a new connection is closed without a message; only a refusal for being full
    // is logged.
    const int number = m_shuttingDown || full ? 0 : nextConnectionNumber();
    if (number == 0) {
        if (full && !m_shuttingDown)
            std::fprintf(stderr, "connection from %s refused: %d are waiting to log in\n",
                         qPrintable(ClientConnection::peerAddressOf(fd)),
                         m_settings.maxWaitingConnections);
        ::close(fd);
        return;
    }
    // The connection is parented to this server and removed from m_connections when it reports
    // that it closed.
    auto* connection = new ClientConnection(fd, number, m_settings, m_sends, m_reads, this);
    m_connections.insert(number, connection);
    connect(connection, &ClientConnection::textReceived, this, &GameServer::onText);
    connect(connection, &ClientConnection::closed, this, &GameServer::onClosed);
}

void GameServer::onText(ClientConnection* connection, const QString& text) {
    // Anything nobody serves is dropped: the version check's closing words
    // (":Server Check OK", "Error: Timeout on server check"), the empty
    // texts around acknowledgements, the game's commands without a world
    // and anything that is not ours.
    m_commands.dispatch(*connection, keywordOf(text), argumentsOf(text));
    // Whatever the command queued is sent once the command has run, even when no handler served
    // the text.
    connection->sendAtEndOfTurn();
}

void GameServer::registerLobbyCommands() {
    // The version check is read from the whole text, which starts "HI:".
    m_commands.add(QStringLiteral("HI"), [this](ClientConnection& c, const QString& arguments) {
        // The keyword has been split off, so "HI:" is put back to give the check the whole text.
        m_login.versionCheck(c, QStringLiteral("HI:") + arguments);
    });
    m_commands.add(QStringLiteral("LOGIN"), serve(m_login, &LoginHandler::login));
    m_commands.add(QStringLiteral("PECHAT"), serve(m_chat, &ChatHandler::personalLine));
    for (const QString& group : {QStringLiteral("CLCHAT"), QStringLiteral("PACHAT")})
        m_commands.add(group, [this, group](ClientConnection& c, const QString& arguments) {
            m_chat.groupLine(c, group, arguments);
        });
    m_commands.add(QStringLiteral("CMD"), serve(m_chat, &ChatHandler::slashCommand));
    m_commands.add(QStringLiteral("ADD-CONTACT"), serve(m_contacts, &ContactHandler::add));
    m_commands.add(QStringLiteral("DELETE-CONTACT"), serve(m_contacts, &ContactHandler::remove));
    m_commands.add(QStringLiteral("NEWUSER"), serve(m_signUp, &SignUpHandler::newUser));
    m_commands.add(QStringLiteral("USERUPDATE"), serve(m_signUp, &SignUpHandler::userUpdate));
}

void GameServer::onClosed(ClientConnection* connection) {
    // He leaves the lobby and the world before his login state is forgotten, so the leaving
    // handlers can still see who he was.
    m_login.leave(*connection);
    if (m_worldHandler)
        m_worldHandler->leave(*connection);
    m_login.forget(*connection);
    m_connections.remove(connection->number());
    // Deleted later, because this runs from the connection's own closed signal.
    connection->deleteLater();
    // During shutdown the last connection to close ends the server.
    if (m_shuttingDown && m_connections.isEmpty())
        emit finished();
}

void GameServer::sendToAll(const QString& command) {
    m_registry.sendToAll(command);
}

bool GameServer::boot(const QString& name) {
    // Names are normalised as at login, so the player is found however the name is cased or
    // spaced.
    ClientConnection* connection = m_registry.find(normalisedCredential(name));
    if (!connection)
        return false;
    // BOOTED is queued before the connection retires, so the player is told why he goes.
    connection->send(QStringLiteral("BOOTED:"));
    m_login.leave(*connection);
    connection->retire();
    return true;
}

void GameServer::shutDown() {
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    // No new connections from here on; logged-in players get SHUTDOWN-NOW and the rest are closed
    // once their queued bytes are sent.
    m_server.close();
    m_registry.sendToAll(QStringLiteral("SHUTDOWN-NOW:"));
    for (ClientConnection* c : std::as_const(m_connections))
        if (!c->isLoggedIn())
            c->closeWhenSent();
    if (m_connections.isEmpty()) {
        // With nobody connected, finished is still emitted through the event loop rather than
        // during this call.
        QTimer::singleShot(0, this, &GameServer::finished);
        return;
    }
    // Connections that remain after the grace time do not hold the server up: finished is emitted
    // anyway.
    QTimer::singleShot(m_settings.closeGraceMs, this, &GameServer::finished);
}

} // namespace gloomveil::server
