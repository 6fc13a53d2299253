#pragma once

#include "GameParts.h"
#include "GameScreen.h"
#include "GameScreenChat.h"
#include "MapScreen.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace gloomveil {

class CarriedPages;
class ChatCounters;
class ChatLinePart;
class ClientCore;
class ConversationPage;
class DescriptionBox;
class GameTabs;
class InformationPanel;
class JournalPage;
class MapPart;
class MotionSettings;
class PeopleColumn;
class RoomItemsColumn;
class SelectionOutline;
class SpellPanel;
class TargetSelection;
class TradePage;
class VitalsPanel;
class frmClientMain;
class frmDataWarehouse;
struct WorldState;

/// The game screen: the window around the map, the people and the room's
/// items. It creates its parts, each owning its controls, and hands every
/// call of the parts' interfaces to the part that owns the controls. While
/// it exists it is the core's `GameScreen` and chat's `GameScreenChat`.
/// What the player does here it reports; the game module decides.
class frmGame : public QWidget,
                public GameFrame,
                public MapMovement,
                public PeopleSelection,
                public SpellCharge,
                public GameScreen,
                public GameScreenChat,
                public MapScreen {
    Q_OBJECT
public:
    /// What the window and its parts need from the rest of the program.
    struct Services {
        ClientCore& core;
        WorldState& world;
        frmDataWarehouse& imageStore;
        ChatCounters& counters;
        const frmClientMain& lobby;
        const MotionSettings& motion;
        /// The verified path of an image-store picture ("burnt", "T5").
        std::function<QString(const QString&)> resourcePicture;
        std::function<void(const QString&)> playSound; // never throws
        /// The chat window hidden with no panel on show.
        std::function<void()> hideChat;
        /// The spell being charged: steps, target clicks and page changes
        /// stop it.
        SpellCharge& spells;
        QString libraryFolder; // where the control library lies
        bool noRes = false;    // the program was started with NORES
    };

    static constexpr int WidthTwips = 12020;
    static constexpr int HeightTwips = 9405;

    explicit frmGame(Services services, QWidget* parent = nullptr);
    ~frmGame() override;

    VitalsPanel& vitals() { return *m_vitals; }
    ChatLinePart& chatLine() { return *m_chatLine; }
    GameTabs& tabs() { return *m_tabs; }
    /// Why the scrolling messages could not be created; empty when they were.
    QString tellarineError() const;

    QPushButton* cmdQuit() const { return m_cmdQuit; }
    QPushButton* cmdOptions() const { return m_cmdOptions; }
    QPushButton* cmdHelp() const { return m_cmdHelp; }
    QPushButton* cmdRecording() const { return m_cmdRecording; }
    QPushButton* cmdPlayback() const { return m_cmdPlayback; }
    /// Opens the statistic points window; enabled while points are unspent.
    QPushButton* cmdStats() const { return m_cmdStats; }
    QLabel* pctMe() const { return m_pctMe; }
    /// Shown while the player is dead: his way back.
    QPushButton* cmdRespawn() const { return m_cmdRespawn; }
    QLabel* lblMyName() const { return m_lblMyName; }
    QLabel* MyLevel() const { return m_myLevel; }
    DescriptionBox* rtb2() const { return m_rtb2; }
    /// pctDisplay(0): the information panel over the room text box.
    InformationPanel* pctDisplay0() const { return m_pctDisplay; }
    QTimer& tmrSelectedPlayers() { return m_outlineTimer; }

    /// Stops every timer of the screen: it is being unloaded.
    void stopTimers();

    // GameFrame
    void DisplayScrollMessage(const QString& sMessage, std::uint32_t lColour) override;
    void ResetFocus() override;
    QString goldLabel() const override;
    void setGoldLabel(const QString& gold) override;
    void showRoomDescription(const QString& description) override;
    int currentTab() const override;
    void selectTab(int tab) override;
    void hideInformationPanel() override;
    /// The information panel in front, where the room chat line and the
    /// room text box were (they hide while it shows).
    void showInformationPanel();
    void setHelpEnabled(bool enabled) override;

    /// A page changes: the room text box shows again, the carried pages'
    /// selections are dropped (a spell's only while no timed spell runs)
    /// and their item buttons disabled; a cast under way is aborted.
    void ResetOtherTabs();
    /// After a click on slot `slot` of the page in front: enables the item
    /// buttons that fit the type of the item in that row.
    void EnableItemButtons(int slot);

    // MapMovement
    void SetButtons() override;
    void LockGameControls() override;

    /// What cmdWhereAmI does: the controls locked, the server asked where
    /// the player is.
    void pressWhereAmI();
    /// The keyboard to the map, so that the arrow keys reach the window.
    void focusMap();

    /// A tab button's work (0 cmdMessages ... 3 cmdBackPack): the other
    /// pages' selections dropped, the page in front, the movement buttons
    /// enabled again.
    void pressTabButton(int tab);

    // PeopleSelection
    void hideSelectionOutline() override;
    void hideTargetButtons() override;
    void clearPersonSelection() override;

    // SpellCharge
    void ResetSpellCharge() override;
    void chargeSelectedSpell() override;
    bool timedSpellRunning() const override;
    void abortCast() override;

    /// Who the player has chosen to act on.
    TargetSelection& targets() const { return *m_targets; }

    /// The room's people drawn again at the page in view, nobody selected.
    void redrawPeople();
    /// One tick of the selection outlines' colour cycle.
    void cycleOutlineColours();

    // GameScreen
    QRect frame() const override;
    bool lockQuit() override;
    void unlockQuit() override;
    void unload() override;

    // GameScreenChat
    void flashChatButton() override;
    void addGameText(const QString& text, std::uint32_t colour) override;
    void addScrollMessage(const QString& text, std::uint32_t colour) override;

    // MapScreen
    GameFrame& gameFrame() override { return *this; }
    PeopleSelection& peopleSelection() override { return *this; }
    MapPart& map() override { return *m_map; }

    /// The parts of the map, the people, the room's items and the carried
    /// pages; null until they are on the screen.
    MapPart* mapPart() const { return m_map; }
    PeopleColumn* peopleColumn() const { return m_people; }
    RoomItemsColumn* roomItemsColumn() const { return m_roomItems; }
    CarriedPages* carriedPages() const { return m_carried; }
    /// The spell being cast, beside the spells page's slots.
    SpellPanel* spellPanel() const { return m_spellPanel; }
    /// The trade page, page `TradeTab` of the tab area.
    TradePage* tradePage() const { return m_trade; }
    static constexpr int TradeTab = 6;
    /// The journal (page 4) and the conversation (page 5) of the tabs.
    JournalPage* journalPage() const { return m_journal; }
    ConversationPage* conversationPage() const { return m_conversation; }

signals:
    void quitClicked();
    /// Chat button k was pressed (0 clan, 1 party, 2 personal).
    void chatButtonClicked(int k);
    void roomLineEntered(const QString& text);
    void modeChosen(bool attack);
    void manaReport(int value);
    /// cmdAttack pressed with the left button.
    void attackPressed();
    /// A quick attack on a person (another button, a double click).
    void quickAttackAsked();
    void respawnClicked();
    /// Disconnect asked the screen to go.
    void unloadRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createFrameControls();
    void createListParts();
    void createTalkPages();
    void loadPictures();
    void onCloseOptions();

    Services m_services;
    VitalsPanel* m_vitals = nullptr;
    ChatLinePart* m_chatLine = nullptr;
    GameTabs* m_tabs = nullptr;
    // The parts that own the map, the people, the room's items and the
    // carried pages; each is created with the window and lives as long.
    MapPart* m_map = nullptr;
    PeopleColumn* m_people = nullptr;
    RoomItemsColumn* m_roomItems = nullptr;
    CarriedPages* m_carried = nullptr;
    TargetSelection* m_targets = nullptr;
    SpellPanel* m_spellPanel = nullptr;
    TradePage* m_trade = nullptr;
    JournalPage* m_journal = nullptr;
    ConversationPage* m_conversation = nullptr;

    QPushButton* m_cmdQuit = nullptr;
    QPushButton* m_cmdOptions = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    QPushButton* m_cmdRecording = nullptr;
    QPushButton* m_cmdPlayback = nullptr;
    QPushButton* m_cmdStats = nullptr;
    QLabel* m_pctMe = nullptr;
    QPushButton* m_cmdRespawn = nullptr;
    SelectionOutline* m_myOutline = nullptr; // shpSelected(6), around pctMe
    QLabel* m_lblMyName = nullptr;
    QLabel* m_myLevel = nullptr;
    DescriptionBox* m_rtb2 = nullptr;
    InformationPanel* m_pctDisplay = nullptr;
    QTimer m_outlineTimer;
    QPixmap m_burnt;      // the background as loaded
    QPixmap m_background; // scaled to the window
    bool m_activated = false;
};

} // namespace gloomveil
