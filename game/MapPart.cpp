/*
 * Builds the map and movement panel of the game screen and carries out its moves. The constructor
 * lays out the map box, which holds the MapView and the player marker. It also places the
 * five-square direction pad, the action button and the location label, all in twips, and wires
 * each button to step, pressWhereAmI or action. A step or a where-am-I first locks every control
 * through LockGameControls and then sends a command to the server. SetButtons is what unlocks the
 * pad again. The keyboard stays on the map box, so handleArrowKey can turn the arrow keys into
 * steps.
 */
#include "MapPart.h"

#include "CommandSender.h"
#include "InboundQueue.h"
#include "LocationUpdate.h"
#include "MapCodes.h"
#include "MapReveal.h"
#include "MapView.h"
#include "PictureList.h"
#include "RaisedError.h"
#include "SessionState.h"
#include "WidgetPlacement.h"
#include "WorldState.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace gloomveil {

namespace {

// The player marker in the map's picture box, over the player's cell.
constexpr int MarkerLeft = 960;
constexpr int MarkerTop = 960;
// At 270 twips the marker is smaller than the 320-twip cell that MapView starts at (960, 960), so
// it sits inside that cell.
constexpr int MarkerSize = 270;

// The direction pad: three by three squares with where-am-I in the middle.
constexpr int PadSquare = 480;
// Each button is 40 twips smaller than its square and is centred in it by the inset computed in
// the constructor.
constexpr int PadButton = 440;

// Put back on the action button whenever the transport is withdrawn, so it never keeps an earlier
// room's caption.
const QString ActionCaption = QStringLiteral("Action");
// The scrolling messages' own colour (red, 0x00BBGGRR).
constexpr std::uint32_t MessageRed = 255;

} // namespace

MapPart::MapPart(Needs needs, QWidget* parent)
    : QWidget(parent)
    , m_needs(std::move(needs)) {
    setObjectName(QStringLiteral("MapPart"));
    placeTwips(this, 0, 0, WidthTwips, HeightTwips);

    m_pctMap = new QWidget(this);
    m_pctMap->setObjectName(QStringLiteral("pctMap"));
    m_pctMap->setAccessibleName(QStringLiteral("Map"));
    // The map holds the keyboard so that the arrow keys reach the window.
    m_pctMap->setFocusPolicy(Qt::StrongFocus);
    placeTwips(m_pctMap, 0, 0, MapWidthTwips, MapHeightTwips);

    // The view reads the world's map by reference and fills the whole map box; the marker below is
    // its sibling inside the same box.
    m_view = new MapView(m_needs.world.Map, m_needs.imgMapPics, m_needs.motion, m_pctMap);
    m_view->setGeometry(m_pctMap->rect());

    m_pctPlayer = new QLabel(m_pctMap);
    m_pctPlayer->setObjectName(QStringLiteral("pctPlayer"));
    m_pctPlayer->setAccessibleName(QStringLiteral("You"));
    placeTwips(m_pctPlayer, MarkerLeft, MarkerTop, MarkerSize, MarkerSize);
    m_pctPlayer->setScaledContents(true);
    m_pctPlayer->setAttribute(Qt::WA_TranslucentBackground);
    m_pctPlayer->setPixmap(m_needs.imgMapPics.picture(static_cast<int>(MapPicture::Player)));
    // Raised so the marker always paints over the view's cells.
    m_pctPlayer->raise();

    const int padTop = PadTopTwips;
    // Example: (480 - 440) / 2 = 20, so north (column 1, row 0) lands at (500, 2380) and is 440
    // twips square.
    const int inset = (PadSquare - PadButton) / 2;
    const auto square = [&](int column, int row, const QString& name, const QString& caption,
                            const QString& spoken) {
        return makeButton(name, caption, spoken, column * PadSquare + inset,
                          padTop + row * PadSquare + inset, PadButton, PadButton);
    };
    m_cmdNorth = square(1, 0, QStringLiteral("cmdNorth"), QStringLiteral("\u25B2"),
                        QStringLiteral("Move north"));
    m_cmdWest = square(0, 1, QStringLiteral("cmdWest"), QStringLiteral("\u25C0"),
                       QStringLiteral("Move west"));
    m_cmdWhereAmI = square(1, 1, QStringLiteral("cmdWhereAmI"), QStringLiteral("\u25C9"),
                           QStringLiteral("Where am I?"));
    m_cmdEast = square(2, 1, QStringLiteral("cmdEast"), QStringLiteral("\u25B6"),
                       QStringLiteral("Move east"));
    m_cmdSouth = square(1, 2, QStringLiteral("cmdSouth"), QStringLiteral("\u25BC"),
                        QStringLiteral("Move south"));
    m_cmdWhereAmI->setToolTip(QStringLiteral("Where am I?"));

    // The action button and the label sit right of the pad: 3 * 480 + 60 = 1500 twips in, with
    // 2430 - 1500 = 930 twips of width.
    const int sideLeft = 3 * PadSquare + 60;
    const int sideWidth = WidthTwips - sideLeft;
    m_cmdAction =
        makeButton(QStringLiteral("cmdAction"), ActionCaption, QStringLiteral("Room action"),
                   sideLeft, padTop + PadSquare + inset, sideWidth, PadButton);
    // Stays disabled until offerAction gives it a room's caption.
    m_cmdAction->setEnabled(false);

    m_lblLocation = makeLabel(QStringLiteral("lblLocation"), QString(), this);
    m_lblLocation->setAccessibleName(QStringLiteral("Location"));
    m_lblLocation->setWordWrap(true);
    placeTwips(m_lblLocation, sideLeft, padTop + 2 * PadSquare, sideWidth, PadSquare);
    m_lblLocation->setVisible(m_needs.showLocationLabel);

    // Locked until the server says where the player is.
    for (QPushButton* b : {m_cmdNorth, m_cmdSouth, m_cmdEast, m_cmdWest})
        b->setEnabled(false);

    connect(m_cmdNorth, &QPushButton::clicked, this, [this] { step(StepDirection::North); });
    connect(m_cmdSouth, &QPushButton::clicked, this, [this] { step(StepDirection::South); });
    connect(m_cmdEast, &QPushButton::clicked, this, [this] { step(StepDirection::East); });
    connect(m_cmdWest, &QPushButton::clicked, this, [this] { step(StepDirection::West); });
    connect(m_cmdWhereAmI, &QPushButton::clicked, this, [this] { pressWhereAmI(); });
    connect(m_cmdAction, &QPushButton::clicked, this, [this] { action(); });
}

QPushButton* MapPart::makeButton(const QString& name, const QString& caption, const QString& spoken,
                                 int left, int top, int width, int height) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    // The keyboard stays with the map; a button never keeps the arrow keys.
    button->setFocusPolicy(Qt::NoFocus);
    placeTwips(button, left, top, width, height);
    return button;
}

// Each of the four directions returns inside the switch; any other value falls through to the
// north button.
QPushButton* MapPart::directionButton(StepDirection direction) const {
    switch (direction) {
    case StepDirection::North:
        return m_cmdNorth;
    case StepDirection::South:
        return m_cmdSouth;
    case StepDirection::East:
        return m_cmdEast;
    case StepDirection::West:
        return m_cmdWest;
    }
    return m_cmdNorth;
}

void MapPart::ReadMap() {
    // The order matters: the view first rebuilds from the revealed cells, then the people markers
    // go over them, then the view scrolls.
    m_view->ReadMap();
    // A fresh grid shows no markers: every one is drawn again.
    m_view->draw(m_needs.world.InView.redrawAll(m_needs.world.Map));
    scrollToPlayer();
}

void MapPart::RevealMapAroundPlayer(int x, int y) {
    // Passes this part's view, so the changed cells are drawn at once.
    revealMapAroundPlayer(m_needs.world, {x, y}, m_view);
}

void MapPart::CreateMap() {
    gloomveil::CreateMap(m_needs.world, m_view);
}

void MapPart::scrollToPlayer() {
    // PlayerX and PlayerY go to the view unchanged, as its LeftCol and TopRow.
    m_view->scrollTo(m_needs.world.PlayerX, m_needs.world.PlayerY);
}

void MapPart::setPlayerMarkerVisible(bool visible) {
    m_pctPlayer->setVisible(visible);
}

void MapPart::showLocation() {
    m_lblLocation->setText(QStringLiteral("Location (") + m_needs.world.CurrentLocation +
                           QLatin1Char(')'));
}

void MapPart::offerAction(const QString& caption) {
    m_cmdAction->setText(caption);
    m_cmdAction->setEnabled(true);
}

void MapPart::SetButtons() {
    // The unlock that follows LockGameControls. Each direction is enabled only where canStep
    // allows it, while where-am-I is always enabled, and that also reopens the arrow keys.
    for (const StepDirection direction :
         {StepDirection::North, StepDirection::South, StepDirection::East, StepDirection::West})
        directionButton(direction)->setEnabled(canStep(m_needs.world, direction));
    m_cmdWhereAmI->setEnabled(true);
    m_needs.frame.hideInformationPanel();
    m_needs.frame.ResetFocus();
}

void MapPart::LockGameControls() {
    // Clears the target selection and disables all six buttons. While cmdWhereAmI stays disabled,
    // handleArrowKey ignores the arrows until SetButtons runs again.
    m_needs.world.Lists.TargetSelected = false;
    m_needs.hideChat();
    m_needs.people.hideTargetButtons();
    for (QPushButton* b :
         {m_cmdNorth, m_cmdSouth, m_cmdEast, m_cmdWest, m_cmdWhereAmI, m_cmdAction})
        b->setEnabled(false);
    m_needs.frame.setHelpEnabled(false);
    m_cmdAction->setText(ActionCaption);
    m_needs.frame.hideInformationPanel();
}

void MapPart::focusMap() {
    m_pctMap->setFocus();
}

bool MapPart::handleArrowKey(int key) {
    // The where-am-I button doubles as the lock: in this code it is enabled only by SetButtons.
    if (!m_cmdWhereAmI->isEnabled() || m_needs.session.PlayerDead)
        return false;
    switch (key) {
    case Qt::Key_Left:
        step(StepDirection::West);
        return true;
    case Qt::Key_Up:
        step(StepDirection::North);
        return true;
    case Qt::Key_Right:
        step(StepDirection::East);
        return true;
    case Qt::Key_Down:
        step(StepDirection::South);
        return true;
    // Other keys return false, so the window still handles them itself.
    default:
        return false;
    }
}

void MapPart::step(StepDirection direction) {
    // Runs before the shop check, so even a refused step stops a spell charge and hides the chat.
    m_needs.spells.ResetSpellCharge();
    m_needs.hideChat();
    // The shop window holds the player on its square until he leaves it.
    if (m_needs.session.ShopWindowActive)
        return;
    focusMap();
    if (!canStep(m_needs.world, direction))
        return;
    // Locks before the world changes, so a second click or key cannot step again before the server
    // answers.
    LockGameControls();
    // The player moves and the map is revealed on this side first; the server hears of the step
    // afterwards.
    const GridCell there = takeStep(m_needs.world, direction);
    RevealMapAroundPlayer(there.column, there.row);
    m_needs.sender.SendCommand(stepCommand(direction));
}

void MapPart::pressWhereAmI() {
    m_needs.hideChat();
    LockGameControls();
    // Sent after the lock; the controls come back only through SetButtons.
    m_needs.sender.SendCommand(QStringLiteral("WHEREAMI:"));
}

void MapPart::action() {
    WorldState& world = m_needs.world;
    // An empty requirement means the transport needs no item.
    if (!world.ActionRequirement.isEmpty() &&
        !BackpackHolds(world.Lists, world.ActionRequirement)) {
        // A refusal only shows the message: the controls stay as they were and nothing is sent.
        m_needs.frame.DisplayScrollMessage(world.ActionRefusal, MessageRed);
        return;
    }
    // Copied before the fades, since a slow fade lets events run.
    const QString target = world.ActionTarget;
    // Tracks whether this part is destroyed while events run during the slow fade.
    const QPointer<MapPart> alive(this);
    // The player's own surroundings fade slowly, then the target's fade fast.
    m_view->FadeOut({world.PlayerX, world.PlayerY}, true);
    if (!alive)
        return;
    try {
        m_view->FadeOut(parseLocation(target), false);
    } catch (const RaisedError&) {
        // A target beyond the map has no cells to fade; the server decides.
    }
    const QString command = QStringLiteral("T:") + target;
    // The same "T:" command is queued here as inbound and also sent to the server.
    m_needs.inbound.AddToQueue(command);
    m_needs.sender.SendCommand(command);
    // Checked again before touching the buttons, since the part may be gone by now.
    if (!alive)
        return;
    m_cmdAction->setEnabled(false);
    m_cmdAction->setText(ActionCaption);
    m_needs.frame.ResetFocus();
}

} // namespace gloomveil
