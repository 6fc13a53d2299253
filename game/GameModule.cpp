/*
 * Wires the game screen's controllers together and owns the frmGame window while a game is on. The
 * constructor builds each controller from references into the core, session, world and social
 * modules, and from lambdas that call back into this module or into sibling controllers.
 * registerCommands maps the server's command words and bulk texts to their handlers. loadScreen
 * creates the screen, attaches it to m_loaded, m_mapScreen and the core and social screen links,
 * and connects its signals. unloadScreen and the destructor detach those links and tell the
 * controllers first. The controllers learn through m_loaded whether a screen exists, so everything
 * after a detach sees none.
 */
#include "GameModule.h"

#include "CarriedPages.h"
#include "ChatController.h"
#include "ChatLinePart.h"
#include "ClientCore.h"
#include "ConversationPage.h"
#include "EventPump.h"
#include "GameTabs.h"
#include "PeopleColumn.h"
#include "ResourcePictures.h"
#include "RoomItemsColumn.h"
#include "SessionModule.h"
#include "SocialModule.h"
#include "SpellPanel.h"
#include "StatusLamp.h"
#include "StockDetails.h"
#include "Twips.h"
#include "UserDialogs.h"
#include "VitalsPanel.h"
#include "WindowSlide.h"
#include "WorldState.h"
#include "frmClientMain.h"
#include "frmDataWarehouse.h"
#include "frmFakeGameForm.h"
#include "frmGame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace gloomveil {

GameModule::GameModule(Needs needs)
    : m_needs(std::move(needs))
    , m_vitals(m_needs.core.state(), m_needs.core.sender(), m_loaded)
    , m_screenCommands(ScreenCommands::Parts{m_needs.world, m_needs.core.infoList(), m_loaded,
                                             [this] {
                                                 // Several lambdas in this list call members named
                                                 // further down it, such as m_conversations,
                                                 // m_recording and m_bank. They must not be invoked
                                                 // while the list is still being built.
                                                 m_needs.session.flow().Disconnect();
                                             }})
    , m_lists(ListsController::Parts{m_needs.world.Lists, m_needs.core.sender(),
                                     m_needs.core.infoList(),
                                     [this] {
                                         // Built fresh on every call, so the lists always see the
                                         // current screen. With no screen they get an empty
                                         // ListScreen.
                                         frmGame* screen = m_loaded.get();
                                         if (!screen)
                                             return ListScreen{};
                                         return ListScreen{screen,
                                                           screen,
                                                           screen->peopleColumn(),
                                                           screen->roomItemsColumn(),
                                                           screen->carriedPages(),
                                                           screen};
                                     },
                                     [this] {
                                         // Changes to the lists can end an open conversation, as
                                         // when the person talked to leaves.
                                         m_conversations.CancelConversation();
                                     }})
    , m_items(ItemsController::Needs{m_needs.world, m_needs.core.sender(), m_needs.core.dialogs(),
                                     m_needs.core.infoList(), m_needs.session.imageStore().imgItems,
                                     m_loaded, m_needs.playSound,
                                     [this] {
                                         // Reads the shared PlayerDead flag each time rather than
                                         // keeping a copy.
                                         return playerDead();
                                     }})
    , m_roomChat(m_needs.core.state(), m_needs.world, m_needs.core.sender(),
                 m_needs.core.connection())
    , m_locations(LocationController::Needs{m_needs.world, m_needs.core.sender(),
                                            m_needs.core.inbound(), m_needs.core.dialogs(),
                                            m_needs.core.infoList(), m_needs.playSound, m_mapScreen,
                                            [this] {
                                                // A location step advances playback only while a
                                                // playback is running.
                                                if (m_needs.core.state().PlaybackActive)
                                                    m_recording.PlaybackStep();
                                            },
                                            [this] {
                                                // A location can open the bank.
                                                m_bank.open();
                                            }})
    , m_shop(ShopController::Needs{
          m_needs.core.state(), m_needs.world, m_needs.core.sender(), m_needs.core.infoList(),
          m_loaded, [this]() -> QWidget* { return &m_needs.session.mainWindow(); },
          [this](const QString& name) {
              // Pictures are loaded through the session's resource pictures on demand.
              return m_needs.session.pictures().LoadResourcePicture(name);
          },
          [this]() -> const PictureList* { return &m_needs.session.imageStore().imgItems; },
          m_needs.playSound})
    , m_practice(PracticeController::Needs{m_loaded, [this] { return playerDead(); },
                                           [this] { return m_items.selectedItem(); },
                                           [this] { m_items.information(1); }, m_needs.playSound})
    , m_recording(RecordingController::Needs{m_needs.core.state(), m_needs.world,
                                             m_needs.core.sender(), m_needs.core.inbound(),
                                             m_needs.core.dialogs(), m_loaded})
    , m_levels(LevelCommands::Needs{m_needs.core.state(), m_needs.core.sender(), m_loaded,
                                    m_needs.session.mainWindow(), m_needs.playSound})
    , m_combat(CombatController::Needs{
          m_needs.core.state(), m_needs.world, m_needs.core.sender(), m_loaded, m_lists,
          [this](int number) { return m_needs.session.players().GetUserName(number); },
          m_needs.playSound})
    , m_spells(SpellsController::Needs{m_needs.core.state(), m_needs.world, m_needs.core.sender(),
                                       m_loaded, m_items, m_needs.session.imageStore().imgItems,
                                       m_needs.playSound})
    , m_trade(TradeController::Needs{
          m_needs.world, m_needs.core.sender(), m_needs.core.dialogs(),
          m_needs.session.imageStore().imgSmall, m_needs.session.imageStore().imgItems, m_loaded,
          [this] { return playerDead(); }})
    , m_bank(BankController::Needs{m_needs.core.sender(), m_needs.core.dialogs(), m_loaded,
                                   m_needs.playSound})
    , m_tasks(TaskController::Needs{m_needs.world, m_loaded, m_needs.playSound,
                                    m_needs.core.infoList()})
    , m_conversations(ConversationController::Needs{m_needs.world, m_needs.core.sender(),
                                                    m_needs.core.dialogs(), m_loaded,
                                                    m_needs.core.infoList()}) {
    // Runs last, once every controller the handlers refer to exists.
    registerCommands();
}

// The same flag CombatController sets and clears; the items, practice and trade controllers ask it
// through lambdas.
bool GameModule::playerDead() const {
    return m_needs.core.state().PlayerDead;
}

GameModule::~GameModule() {
    // The shop, spells and bank are told even when no screen is loaded.
    m_shop.screenUnloading();
    m_spells.screenUnloading();
    m_bank.screenUnloading();
    // The four links are detached only when a screen exists, before the screen itself is
    // destroyed.
    if (m_screen) {
        m_needs.core.gameScreen().detach();
        m_needs.social.gameScreen().detach();
        m_loaded.detach();
        m_mapScreen.detach();
    }
    // Before the controllers it calls on.
    m_screen.reset();
}

// Binds each controller to a local reference for handlerOf. Several words share one handler: "L",
// "LOCATION" and "J" all go to onLocation, "RI" and "ROOM-ITEMS" to onRoomItems, and "RP" and
// "ROOM-PEOPLE" to onRoomPeople.
void GameModule::registerCommands() {
    VitalCommands& vitals = m_vitals;
    ScreenCommands& screen = m_screenCommands;
    ListsController& lists = m_lists;
    LocationController& locations = m_locations;
    ShopController& shop = m_shop;
    ItemsController& items = m_items;
    LevelCommands& levels = m_levels;
    CombatController& combat = m_combat;
    TradeController& trade = m_trade;
    BankController& bank = m_bank;
    TaskController& tasks = m_tasks;
    ConversationController& talk = m_conversations;
    m_needs.core.dispatcher().registerCommands({
        // where the player is and whom he sees
        {"L", handlerOf(locations, &LocationController::onLocation)},
        {"LOCATION", handlerOf(locations, &LocationController::onLocation)},
        {"J", handlerOf(locations, &LocationController::onLocation)},
        {"START", handlerOf(locations, &LocationController::onStart)},
        {"T", handlerOf(locations, &LocationController::onTeleport)},
        {"W", handlerOf(locations, &LocationController::onWilderness)},
        {"LOS", handlerOf(locations, &LocationController::onLineOfSight)},
        {"LOS-ARRIVED", handlerOf(locations, &LocationController::onLineOfSightArrived)},
        {"LOS-DEPARTED", handlerOf(locations, &LocationController::onLineOfSightDeparted)},
        // the screen as a whole
        {"MSG", handlerOf(screen, &ScreenCommands::onMsg)},
        {"MODE-CHANGE", handlerOf(screen, &ScreenCommands::onModeChange)},
        {"INUSE", handlerOf(screen, &ScreenCommands::onInUse)},
        // vitals and counters
        {"HEALTH", handlerOf(vitals, &VitalCommands::onHealth)},
        {"MANA", handlerOf(vitals, &VitalCommands::onMana)},
        {"HUNGER", handlerOf(vitals, &VitalCommands::onHunger)},
        {"E-POINTS", handlerOf(vitals, &VitalCommands::onEPoints)},
        {"EXP", handlerOf(vitals, &VitalCommands::onExp)},
        {"KILLSTATS", handlerOf(vitals, &VitalCommands::onKillStats)},
        // levels and the points they bring
        {"LUP", handlerOf(levels, &LevelCommands::onLevelUp)},
        {"PLAYER-LEVELS",
         [this](const QString& text) {
             // The levels are read first; only then is the bank told its balances are set.
             m_levels.onPlayerLevels(text);
             m_bank.balancesSet();
         }},
        {"ITEMINFO", handlerOf(vitals, &VitalCommands::onItemInfo)},
        // the room's people and items, and what the player carries
        {"ITEMS-CARRIED", handlerOf(lists, &ListsController::onItemsCarried)},
        {"ROOM-ITEMS", handlerOf(lists, &ListsController::onRoomItems)},
        {"RI", handlerOf(lists, &ListsController::onRoomItems)},
        {"ROOM-PEOPLE", handlerOf(lists, &ListsController::onRoomPeople)},
        {"RP", handlerOf(lists, &ListsController::onRoomPeople)},
        {"ARRIVED", handlerOf(lists, &ListsController::onArrived)},
        {"DEPARTED", handlerOf(lists, &ListsController::onDeparted)},
        // the shop
        {"SHOP", handlerOf(shop, &ShopController::onShop)},
        {"BOUGHTOK", handlerOf(shop, &ShopController::onBoughtOk)},
        {"BOUGHT", handlerOf(shop, &ShopController::onBought)},
        // taking, dropping and holding items
        {"TAKE-SUCCESS", handlerOf(items, &ItemsController::onTakeSuccess)},
        {"TAKE-FAILED", handlerOf(items, &ItemsController::onTakeFailed)},
        {"TAKEN", handlerOf(items, &ItemsController::onTaken)},
        {"DROP-SUCCESS", handlerOf(items, &ItemsController::onDropSuccess)},
        {"DROPPED", handlerOf(items, &ItemsController::onDropped)},
        {"EQUIPPED", handlerOf(items, &ItemsController::onEquipped)},
        // fights, deaths and re-spawns
        {"ATTACK-RESULTS", handlerOf(combat, &CombatController::onAttackResults)},
        {"ATTACKED", handlerOf(combat, &CombatController::onAttacked)},
        {"FIGHT", handlerOf(combat, &CombatController::onFight)},
        {"KILLED", handlerOf(combat, &CombatController::onKilled)},
        {"ALREADYDEAD", handlerOf(combat, &CombatController::onAlreadyDead)},
        {"RESPAWN", handlerOf(combat, &CombatController::onRespawn)},
        // trading with another player
        {"TRADEREQ", handlerOf(trade, &TradeController::onTradeRequest)},
        {"TRADEACCEPT", handlerOf(trade, &TradeController::onTradeAccept)},
        {"TRADEDECLINE", handlerOf(trade, &TradeController::onTradeDecline)},
        {"TRADEWITHDRAW", handlerOf(trade, &TradeController::onTradeWithdraw)},
        {"MAKEOFFER", handlerOf(trade, &TradeController::onMakeOffer)},
        {"MAKEDEAL", handlerOf(trade, &TradeController::onMakeDeal)},
        {"TRADEFINAL", handlerOf(trade, &TradeController::onTradeFinal)},
        // gold stolen
        {"ST_GOLD", handlerOf(bank, &BankController::onStolenFrom)},
        {"TK_GOLD", handlerOf(bank, &BankController::onStoleFrom)},
        // conversations, and what the characters take
        {"CONVERSATIONS", handlerOf(talk, &ConversationController::onConversations)},
        {"CONVANSWERS", handlerOf(talk, &ConversationController::onConvAnswers)},
        {"GOLDSPENT", handlerOf(talk, &ConversationController::onGoldSpent)},
        {"NOGOLD", handlerOf(talk, &ConversationController::onNoGold)},
        {"ITEMGIVEN", handlerOf(talk, &ConversationController::onItemGiven)},
        {"NOITEM", handlerOf(talk, &ConversationController::onNoItem)},
        // tasks and the journal
        {"SHOWTASK", handlerOf(tasks, &TaskController::onShowTask)},
        {"PTASK-COMPLETE", handlerOf(tasks, &TaskController::onTaskComplete)},
        {"PTASK-UNCOMPLETE", handlerOf(tasks, &TaskController::onTaskUncomplete)},
        {"STASK-COMPLETE", handlerOf(tasks, &TaskController::onSubTaskComplete)},
        {"STASK-UNCOMPLETE", handlerOf(tasks, &TaskController::onSubTaskUncomplete)},
    });
    // The map comes as two bulk texts, read at once on arrival.
    m_needs.core.inbound().registerBulkReader(
        QStringLiteral("BMAP:"),
        [&locations](const QString& text) { locations.readBinaryMap(text); });
    // Unlike the command table, the bulk readers are registered with the inbound side by their
    // full prefix, colon included.
    m_needs.core.inbound().registerBulkReader(
        QStringLiteral("MAPTEXT:"),
        [&locations](const QString& text) { locations.readMapTexts(text); });
    // The item catalogue, once after login; the shop and the information
    // pane read it by picture number.
    m_needs.core.inbound().registerBulkReader(
        QStringLiteral("STOCKDETAILS:"),
        [&world = m_needs.world, &infoList = m_needs.core.infoList()](const QString& text) {
            // Lines the catalogue reader returns are reported in the information list.
            infoList.addLines(readStockDetails(world.Items, text));
        });
    // The answer texts, the task catalogue and the journal, read at once.
    m_needs.core.inbound().registerBulkReader(
        QStringLiteral("ANSWERS:"), [&talk](const QString& text) { talk.readAnswers(text); });
    // The task catalogue and the player's own task list are separate texts with separate readers.
    m_needs.core.inbound().registerBulkReader(
        QStringLiteral("TASKLIST:"), [&tasks](const QString& text) { tasks.readTaskList(text); });
    m_needs.core.inbound().registerBulkReader(
        QStringLiteral("MYTASKLIST:"),
        [&tasks](const QString& text) { tasks.readMyTaskList(text); });
}

void GameModule::loadScreen() {
    // A second call while a screen is loaded does nothing.
    if (m_screen)
        return;
    SessionModule& session = m_needs.session;
    SocialModule& social = m_needs.social;
    // The "NORES" program argument is passed to the screen as a flag.
    m_screen = std::make_unique<frmGame>(frmGame::Services{
        m_needs.core, m_needs.world, session.imageStore(), social.state().counters(),
        session.mainWindow(), m_needs.motion,
        [&session](const QString& name) { return session.pictures().LoadResourcePicture(name); },
        m_needs.playSound, [&social] { social.hideAndClearPanels(); }, m_spells,
        m_needs.libraryFolder, m_needs.arguments.contains(QStringLiteral("NORES"))});
    frmGame& screen = *m_screen;
    // Attached before connectScreen, so any handler that runs while the connections are made
    // already finds the screen.
    m_loaded.attach(screen);
    m_mapScreen.attach(screen);
    m_needs.core.gameScreen().attach(screen);
    social.gameScreen().attach(screen);
    connectScreen(screen);

    // Without the library the game goes on without its message log; the
    // player is told once a run, not at every entry.
    if (!screen.tellarineError().isEmpty() && !m_loaderMessageShown) {
        // Set before the message box shows, and kept for the module's life, so later entries stay
        // silent.
        m_loaderMessageShown = true;
        m_needs.core.dialogs().showMessage(screen.tellarineError());
    }
    // Checked again because the message box above may let the screen be unloaded before it
    // returns.
    if (m_screen)
        m_screenCommands.showWaitingLines(*m_screen);
}

void GameModule::connectScreen(frmGame& screen) {
    // The screen is the context object of every connection, so they all end with it.
    QObject::connect(&screen, &frmGame::quitClicked, &screen, [this] { leaveGame(); });
    QObject::connect(&screen, &frmGame::unloadRequested, &screen, [this] { unloadScreen(); });
    QObject::connect(&screen, &frmGame::manaReport, &screen,
                     [this](int value) { m_vitals.reportMana(value); });
    QObject::connect(&screen, &frmGame::modeChosen, &screen,
                     [this](bool attack) { m_roomChat.chooseMode(attack); });
    QObject::connect(&screen, &frmGame::chatButtonClicked, &screen,
                     [this](int which) { openChat(which); });
    connectItems(screen);
    QObject::connect(screen.cmdRecording(), &QPushButton::clicked, &screen,
                     [this] { m_recording.cmdRecording_Click(); });
    QObject::connect(screen.cmdPlayback(), &QPushButton::clicked, &screen,
                     [this] { m_recording.cmdPlayback_Click(); });
    // Shows the recording state as soon as its buttons are connected.
    m_recording.showState();
    QObject::connect(screen.cmdStats(), &QPushButton::clicked, &screen,
                     [this] { m_levels.openStats(); });
    QObject::connect(&screen, &frmGame::attackPressed, &screen, [this] { m_combat.pressAttack(); });
    QObject::connect(&screen, &frmGame::quickAttackAsked, &screen,
                     [this] { m_combat.quickAttack(); });
    QObject::connect(&screen, &frmGame::respawnClicked, &screen, [this] { m_combat.respawn(); });
    m_trade.connectScreen(screen);
    connectTalk(screen);
    // A QPointer, so the lambda does not touch a line edit that has been deleted. The line is
    // cleared only when the room chat accepts the text.
    QPointer<QLineEdit> line(screen.chatLine().txtMessage());
    QObject::connect(&screen, &frmGame::roomLineEntered, &screen,
                     [this, line](const QString& text) {
                         if (m_roomChat.enter(text) && line)
                             line->clear();
                     });
}

void GameModule::connectItems(frmGame& screen) {
    ItemsController& items = m_items;
    CarriedPages& carried = *screen.carriedPages();
    SpellsController& spells = m_spells;
    QObject::connect(&carried, &CarriedPages::slotClicked, &screen,
                     [&items, &spells](CarriedPage page, int slot) {
                         // Clicks on the spells page select a spell; clicks on every other page go
                         // to the items controller.
                         if (page == CarriedPage::Spells)
                             spells.selectSpell(slot);
                         else
                             items.slotClicked(page, slot);
                     });
    QObject::connect(screen.peopleColumn()->cmdSpellCast(), &QPushButton::clicked, &screen,
                     [&spells] { spells.cast(); });
    QObject::connect(screen.spellPanel()->cmdCancelSpell(), &QPushButton::clicked, &screen,
                     [&spells] { spells.cancelTimedSpell(); });
    QObject::connect(&carried, &CarriedPages::slotDoubleClicked, &screen,
                     [&items](CarriedPage page, int slot) { items.slotDoubleClicked(page, slot); });
    // The slots take their clicks; a click on a hand or the room's items ends
    // with the keyboard back on the map, as a click elsewhere on the screen.
    QObject::connect(&carried, &CarriedPages::handClicked, &screen, [&items, &screen](int hand) {
        items.unequip(hand);
        screen.ResetFocus();
    });
    QObject::connect(screen.roomItemsColumn(), &RoomItemsColumn::itemClicked, &screen,
                     [&items, &screen](int slot) {
                         items.roomItemClicked(slot);
                         screen.ResetFocus();
                     });
    // Each of the three drop and information buttons passes its own index.
    for (int k = 0; k < 3; ++k) {
        QObject::connect(carried.cmdDrop(k), &QPushButton::clicked, &screen,
                         [&items, k] { items.drop(k); });
        QObject::connect(carried.cmdInformation(k), &QPushButton::clicked, &screen,
                         [&items, k] { items.information(k); });
    }
    QObject::connect(carried.cmdEquip(), &QPushButton::clicked, &screen,
                     [&items] { items.equip(); });
    QObject::connect(carried.cmdUse(), &QPushButton::clicked, &screen, [&items] { items.use(); });
    // Practice is opened through this module, not through the items controller.
    QObject::connect(carried.cmdPractice(), &QPushButton::clicked, &screen,
                     [this] { m_practice.open(); });
    // cmdThrow has no action: throwing is not part of the game.
}

void GameModule::connectTalk(frmGame& screen) {
    ConversationController& talk = m_conversations;
    // Tab button 4 shows the journal.
    QObject::connect(screen.tabs().tabButton(4), &QPushButton::clicked, &screen,
                     [this] { m_tasks.showJournal(); });
    // The Talk button is connected only when the screen has a people column.
    if (PeopleColumn* people = screen.peopleColumn())
        QObject::connect(people->cmdTalk(), &QPushButton::clicked, &screen,
                         [&talk] { talk.talk(); });
    ConversationPage* page = screen.conversationPage();
    QObject::connect(page, &ConversationPage::optionChosen, &screen,
                     [&talk](int k) { talk.chooseOption(k); });
    QObject::connect(page, &ConversationPage::sayClicked, &screen, [&talk] { talk.say(); });
    QObject::connect(page, &ConversationPage::walkAwayClicked, &screen,
                     [&talk] { talk.walkAway(); });
    // The journal as it stands when the screen opens.
    m_tasks.DisplayTasks();
}

void GameModule::openChat(int which) {
    // The chat is placed from the lobby window's frame, in twips, even though the call comes from
    // the game screen.
    const QRect lobby = rectInTwips(m_needs.session.mainWindow().frameGeometry());
    // The open shop keeps the chat closed.
    m_needs.social.chat().openFromGameScreen(which, lobby.x(), lobby.y(),
                                             m_needs.core.state().ShopOpen);
    // The keyboard goes back to the map after the chat opens.
    if (m_screen)
        m_screen->focusMap();
}

void GameModule::enterGame() {
    loadScreen();
    if (!m_screen)
        return;
    frmGame& screen = *m_screen;
    screen.pressWhereAmI();
    // pressWhereAmI can lead to the screen being unloaded, so it is checked again before use.
    if (!m_screen)
        return;
    const frmClientMain& lobby = m_needs.session.mainWindow();
    screen.MyLevel()->setText(QString::number(m_needs.core.state().LevelCounter));
    screen.lblMyName()->setText(m_needs.core.state().CurrentUserName);
    // The screen takes the lobby window's place on the desktop.
    screen.move(lobby.frameGeometry().topLeft());
    screen.show();
    screen.raise();
    screen.activateWindow();
}

void GameModule::unloadScreen() {
    // Nothing happens without a screen, so a second unload is harmless.
    if (!m_screen)
        return;
    // The controllers are told before the links are detached, while they can still reach the
    // screen.
    m_shop.screenUnloading();
    m_practice.close();
    m_recording.screenUnloading();
    m_spells.screenUnloading();
    m_bank.screenUnloading();
    m_needs.core.gameScreen().detach();
    m_needs.social.gameScreen().detach();
    m_loaded.detach();
    m_mapScreen.detach();
    // The death belongs to the screen: the lobby's commands must go out.
    m_needs.core.state().PlayerDead = false;
    // Released first, so m_screen is already empty for any code run by the calls below.
    frmGame* screen = m_screen.release();
    // The timers are stopped at once, since the window itself is only destroyed later.
    screen->stopTimers();
    screen->hide();
    // Later, not now: the screen may be inside one of its own handlers.
    screen->deleteLater();
    // The lobby comes back as the screen goes.
    m_needs.session.mainWindow().show();
}

// Without a screen both gold captions read as empty strings.
QString GameModule::goldLabel() const {
    return m_screen ? m_screen->goldLabel() : QString();
}

QString GameModule::bankGoldLabel() const {
    return m_screen ? m_screen->vitals().lblGoldInBank()->text() : QString();
}

void GameModule::setGoldLabel(const QString& gold) {
    if (m_screen)
        m_screen->setGoldLabel(gold);
}

void GameModule::clearChatLine() {
    if (m_screen)
        m_screen->chatLine().txtMessage()->clear();
}

// Gives the game screen while one is loaded, otherwise the lobby window.
QWidget* GameModule::shooterOwner() {
    if (m_screen)
        return m_screen.get();
    return &m_needs.session.mainWindow();
}

void GameModule::leaveGame() {
    if (!m_screen)
        return;
    ClientCore& core = m_needs.core;
    SessionModule& session = m_needs.session;
    frmClientMain& lobby = session.mainWindow();
    // The social panels are hidden and cleared before the question, even when the player then
    // stays.
    m_needs.social.hideAndClearPanels();
    // A refusal returns with the player still in the game.
    if (!core.dialogs().showMessage(QStringLiteral("Do you want to go back to the lobby?"), true))
        return;
    // The session may have ended while the question was up.
    if (!m_screen)
        return;
    core.infoList().addLine(QStringLiteral("Welcome back to the lobby"), true);
    // A dead player leaves too: his death stays behind with the screen, and
    // the server must hear that he has gone.
    core.state().PlayerDead = false;
    // Possible only once the flag is cleared, because while it holds the sender passes nothing but
    // "RESPAWN:".
    core.sender().SendCommand(QStringLiteral("BACKTOLOBBY:"));
    if (m_needs.playSound)
        m_needs.playSound(QStringLiteral("PushAsideObject.wav"));

    // A stack window the size of the lobby covers its place while the screen unloads. It slides
    // right to one twip past the lobby's right edge, is hidden, and is destroyed when this method
    // returns.
    frmFakeGameForm standBy(session.pictures());
    const QRect place = lobby.frameGeometry();
    standBy.setFixedSize(place.size());
    standBy.move(place.topLeft());
    standBy.show();
    standBy.raise();
    unloadScreen();
    lobby.LED1()->setCode(1);
    // Raised again because unloadScreen has just shown the lobby.
    standBy.raise();
    slideWindowTo(&standBy, place.x() + place.width() + 1, m_needs.motion);
    standBy.hide();

    const QRect lobbyTwips = rectInTwips(lobby.frameGeometry());
    // The personal panel opens 150 twips right of and 3500 twips below the lobby's top-left
    // corner.
    m_needs.social.showPersonal(lobbyTwips.x() + 150, lobbyTwips.y() + 3500);
}

} // namespace gloomveil
