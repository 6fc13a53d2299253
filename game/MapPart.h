#pragma once

#include "GameParts.h"
#include "WorldMap.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace gloomveil {

class CommandSender;
class InboundQueue;
class MapView;
class MotionSettings;
class PictureList;
struct SessionState;
struct WorldState;

/// The map and movement part of the game screen: the map picture box pctMap
/// with the map view and the player marker, the direction pad around
/// cmdWhereAmI, cmdAction and lblLocation. It owns the steps, the
/// where-am-I and the transport action, and locks and unlocks the movement
/// buttons (`MapMovement`). Laid out in 2430 x 3860 twips: the map at the
/// top (2430 x 2280), the pad from 2360 down.
class MapPart : public QWidget, public MapMovement {
    Q_OBJECT
public:
    struct Needs {
        WorldState& world;
        const SessionState& session; // PlayerDead stops the arrow keys
        CommandSender& sender;
        InboundQueue& inbound; // the transport's "T:" runs here too
        const PictureList& imgMapPics;
        const MotionSettings& motion;
        GameFrame& frame;
        PeopleSelection& people;
        SpellCharge& spells; // every step stops a charge
        /// The chat window hidden with no panel on show.
        std::function<void()> hideChat;
        bool showLocationLabel = false; // NORES on the command line
    };

    static constexpr int WidthTwips = 2430;
    static constexpr int HeightTwips = 3860;
    static constexpr int MapWidthTwips = 2430;
    static constexpr int MapHeightTwips = 2280;
    static constexpr int PadTopTwips = 2360;

    MapPart(Needs needs, QWidget* parent = nullptr);

    MapView& view() { return *m_view; }
    QWidget* pctMap() const { return m_pctMap; }

    /// Sets up the view and draws every revealed cell and the people in view.
    void ReadMap();
    /// Reveals around a grid cell and draws what changed.
    void RevealMapAroundPlayer(int x, int y);
    void CreateMap();
    /// The view scrolled to the player: LeftCol = PlayerX, TopRow = PlayerY.
    void scrollToPlayer();
    void setPlayerMarkerVisible(bool visible);
    /// lblLocation: "Location (" + CurrentLocation + ")".
    void showLocation();
    /// The room's transport: the action button captioned and enabled.
    void offerAction(const QString& caption);

    // MapMovement
    void SetButtons() override;
    void LockGameControls() override;

    /// A key the window saw first: the arrow keys step while cmdWhereAmI is
    /// enabled and the player lives. True when the key was used.
    bool handleArrowKey(int key);
    /// The keyboard to the map picture, where the window sees the keys.
    void focusMap();

    /// The buttons' work: a step, where-am-I, the transport action.
    void step(StepDirection direction);
    void pressWhereAmI();
    void action();
    /// cmdNorth, cmdSouth, cmdEast or cmdWest.
    QPushButton* directionButton(StepDirection direction) const;

private:
    QPushButton* makeButton(const QString& name, const QString& caption, const QString& spoken,
                            int left, int top, int width, int height);

    Needs m_needs;
    QWidget* m_pctMap = nullptr;
    MapView* m_view = nullptr;
    QLabel* m_pctPlayer = nullptr;
    QPushButton* m_cmdNorth = nullptr;
    QPushButton* m_cmdSouth = nullptr;
    QPushButton* m_cmdEast = nullptr;
    QPushButton* m_cmdWest = nullptr;
    QPushButton* m_cmdWhereAmI = nullptr;
    QPushButton* m_cmdAction = nullptr;
    QLabel* m_lblLocation = nullptr;
};

} // namespace gloomveil
