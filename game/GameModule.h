#pragma once

#include "CombatController.h"
#include "BankController.h"
#include "ConversationController.h"
#include "GameEntry.h"
#include "GameScreenLink.h"
#include "ItemsController.h"
#include "LevelCommands.h"
#include "ListsController.h"
#include "LocationController.h"
#include "MapScreen.h"
#include "PracticeController.h"
#include "RecordingController.h"
#include "RoomChat.h"
#include "ScreenCommands.h"
#include "ShooterHost.h"
#include "ShopController.h"
#include "SpellsController.h"
#include "TradeController.h"
#include "TaskController.h"
#include "VitalCommands.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace gloomveil {

class ClientCore;
class MotionSettings;
class SessionModule;
class SocialModule;
class frmGame;
struct WorldState;

/// The game layer: the game screen and the controllers of the game's
/// commands. It loads the screen when the player enters the game and
/// unloads it when he leaves or the session ends, registers the game's
/// inbound commands in one table, and is the session's `GameEntry` and the
/// shooter's host (its gold labels and chat line).
class GameModule : public GameEntry, public shooter::ShooterHost {
public:
    struct Needs {
        ClientCore& core;
        SessionModule& session;
        SocialModule& social;
        WorldState& world;
        const MotionSettings& motion;
        std::function<void(const QString&)> playSound; // never throws
        QStringList arguments;                         // the command line
        QString libraryFolder;                         // where the control library lies
    };

    explicit GameModule(Needs needs);
    ~GameModule() override;

    /// The game screen while it is loaded, else null.
    frmGame* screen() const { return m_screen.get(); }
    ShopController& shop() { return m_shop; }
    PracticeController& practice() { return m_practice; }
    RecordingController& recording() { return m_recording; }
    SpellsController& spells() { return m_spells; }
    ItemsController& items() { return m_items; }
    TradeController& trade() { return m_trade; }
    BankController& bank() { return m_bank; }
    TaskController& tasks() { return m_tasks; }
    ConversationController& conversations() { return m_conversations; }
    /// Where the control library is looked for when the screen loads.
    void setLibraryFolder(const QString& folder) { m_needs.libraryFolder = folder; }

    // GameEntry
    void enterGame() override;
    bool isGameScreenLoaded() const override { return m_screen != nullptr; }

    /// cmdQuit: back to the lobby after the player confirms.
    void leaveGame();

    // shooter::ShooterHost
    QString goldLabel() const override;
    QString bankGoldLabel() const override;
    void setGoldLabel(const QString& gold) override;
    void clearChatLine() override;
    QWidget* shooterOwner() override;

private:
    void registerCommands();
    void loadScreen();
    /// The screen goes; the lobby shows again.
    void unloadScreen();
    void connectScreen(frmGame& screen);
    void connectItems(frmGame& screen);
    void connectTalk(frmGame& screen);
    void openChat(int which);
    /// The player is dead: item actions and the practice wait.
    bool playerDead() const;

    Needs m_needs;
    LoadedScreen m_loaded;
    MapScreenLink m_mapScreen;
    std::unique_ptr<frmGame> m_screen;
    VitalCommands m_vitals;
    ScreenCommands m_screenCommands;
    ListsController m_lists;
    ItemsController m_items;
    RoomChat m_roomChat;
    LocationController m_locations;
    ShopController m_shop;
    PracticeController m_practice;
    RecordingController m_recording;
    LevelCommands m_levels;
    CombatController m_combat;
    SpellsController m_spells;
    TradeController m_trade;
    BankController m_bank;
    TaskController m_tasks;
    ConversationController m_conversations;
    bool m_loaderMessageShown = false;
};

} // namespace gloomveil
