#pragma once

#include "GameParts.h"
#include "GameScreen.h"
#include "GameScreenChat.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace gloomveil {

class ChatCounters;
class ChatLinePart;
class ClientCore;
class DescriptionBox;
class GameTabs;
class MotionSettings;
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
                public GameScreen,
                public GameScreenChat {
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
    QLabel* pctMe() const { return m_pctMe; }
    QLabel* lblMyName() const { return m_lblMyName; }
    QLabel* MyLevel() const { return m_myLevel; }
    DescriptionBox* rtb2() const { return m_rtb2; }
    QWidget* pctDisplay0() const { return m_pctDisplay; }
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
    void setHelpEnabled(bool enabled) override;
    void ResetOtherTabs() override;
    void EnableItemButtons(int slot) override;

    // MapMovement
    void SetButtons() override;
    void LockGameControls() override;
    void pressWhereAmI() override;
    void focusMap() override;
    bool handleArrowKey(int key) override;

    // PeopleSelection
    void hideSelectionOutline() override;
    void hideTargetButtons() override;
    void setSpellCastShown(bool shown) override;
    void redrawPeople() override;
    void cycleOutlineColours() override;

    // GameScreen
    QRect frame() const override;
    bool lockQuit() override;
    void unlockQuit() override;
    void unload() override;

    // GameScreenChat
    void flashChatButton() override;
    void addGameText(const QString& text, std::uint32_t colour) override;
    void addScrollMessage(const QString& text, std::uint32_t colour) override;

    /// Whether the screen has its map part (the map's own button asks the
    /// server where the player is).
    bool hasMapPart() const { return m_map != nullptr; }

signals:
    void quitClicked();
    /// Chat button k was pressed (0 clan, 1 party, 2 personal).
    void chatButtonClicked(int k);
    void roomLineEntered(const QString& text);
    void modeChosen(bool attack);
    void manaReport(int value);
    /// Disconnect asked the screen to go.
    void unloadRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createFrameControls();
    void loadPictures();
    void onTabButton(int tab);
    void onCloseOptions();

    Services m_services;
    VitalsPanel* m_vitals = nullptr;
    ChatLinePart* m_chatLine = nullptr;
    GameTabs* m_tabs = nullptr;
    // The parts that own the map, the people and the carried pages; each
    // is created below with the window and stays for its life.
    MapMovement* m_map = nullptr;
    PeopleSelection* m_people = nullptr;
    CarriedItems* m_carried = nullptr;

    QPushButton* m_cmdQuit = nullptr;
    QPushButton* m_cmdOptions = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    QPushButton* m_cmdRecording = nullptr;
    QPushButton* m_cmdPlayback = nullptr;
    QLabel* m_pctMe = nullptr;
    QWidget* m_myOutline = nullptr; // shpSelected(6), around pctMe
    std::uint32_t m_myOutlineColour = 0;
    QLabel* m_lblMyName = nullptr;
    QLabel* m_myLevel = nullptr;
    DescriptionBox* m_rtb2 = nullptr;
    QWidget* m_pctDisplay = nullptr;
    QTimer m_outlineTimer;
    QPixmap m_burnt;      // the background as loaded
    QPixmap m_background; // scaled to the window
    bool m_activated = false;
};

} // namespace gloomveil
