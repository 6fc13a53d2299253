/*
 * Moves the player in answer to the server's location commands and draws whom he sees. The four
 * location entry points all go through updateLocation. There, readLocationUpdate works out the
 * change, the target selection is dropped, and the world is updated between the map fades. Then
 * the map, room text and revealed cells are drawn, any transport is acted on, and the bank or the
 * moved callback follows. The line-of-sight handlers change world.InView and draw the cells it
 * returns, with each piece of the screen fetched afresh since it can be null.
 */
#include "LocationController.h"

#include "CommandSender.h"
#include "Dispatcher.h"
#include "GameParts.h"
#include "GenericCommands.h"
#include "IgnoredValues.h"
#include "InboundQueue.h"
#include "InformationList.h"
#include "MapPart.h"
#include "MapReveal.h"
#include "MapView.h"
#include "UserDialogs.h"
#include "WorldState.h"

namespace gloomveil {

namespace {

// The scrolling messages' own colour (red, 0x00BBGGRR).
constexpr std::uint32_t MessageRed = 255;
// The trade page; a location update brings the messages back in front.
constexpr int TradeTab = 6;

// Null without a loaded map, so the world-side calls below receive a null view.
MapView* viewOf(MapPart* map) {
    return map ? &map->view() : nullptr;
}

} // namespace

LocationController::LocationController(Needs needs)
    : m_needs(std::move(needs)) {}

// Fetched anew on each call; no caller keeps the pointer across a fade.
MapPart* LocationController::loadedMap() const {
    MapScreen* screen = m_needs.screen.get();
    return screen ? &screen->map() : nullptr;
}

GameFrame* LocationController::loadedFrame() const {
    MapScreen* screen = m_needs.screen.get();
    return screen ? &screen->gameFrame() : nullptr;
}

void LocationController::readBinaryMap(const QString& text) {
    m_needs.world.Map.readBinaryMap(text);
}

void LocationController::readMapTexts(const QString& text) {
    m_needs.infoList.addLines(m_needs.world.Map.readMapTexts(text));
}

// The four entry points differ only in the LocationCommand they pass.
void LocationController::onLocation(const QString& text) {
    updateLocation(LocationCommand::Move, text);
}

void LocationController::onStart(const QString& text) {
    updateLocation(LocationCommand::Start, text);
}

void LocationController::onTeleport(const QString& text) {
    updateLocation(LocationCommand::Teleport, text);
}

void LocationController::onWilderness(const QString& text) {
    updateLocation(LocationCommand::Wilderness, text);
}

void LocationController::updateLocation(LocationCommand command, const QString& text) {
    WorldState& world = m_needs.world;
    const LocationUpdate update = readLocationUpdate(world, command, commandArguments(text));
    // An off-map place is reported together with the valid range. The return comes before any
    // change, so even the target selection stays.
    if (update.offMap) {
        // Nothing moves: the player stays where the client last put him.
        IgnoredValues offMap(QStringLiteral("places outside 0;0 to %1;%2")
                                 .arg(WorldMap::RoomColumns - 1)
                                 .arg(WorldMap::RoomRows - 1));
        offMap.add(update.location);
        m_needs.infoList.addLines(offMap.lines(commandKeyword(text)));
        return;
    }
    // The selection is reset in the world even when no screen is loaded.
    if (world.Lists.SelectedPersonSlot >= 0) {
        // The target stays behind: his buttons go with his outline (a
        // teleport or a re-spawn moves without the step that hides them).
        if (MapScreen* screen = m_needs.screen.get())
            screen->peopleSelection().clearPersonSelection();
        world.Lists.TargetSelected = false;
        world.Lists.SelectedPersonSlot = -1;
    }

    if (!update.casterMessage.isEmpty()) {
        if (GameFrame* frame = loadedFrame())
            frame->DisplayScrollMessage(update.casterMessage, MessageRed);
        if (m_needs.playSound)
            m_needs.playSound(QStringLiteral("Spellwarning.wav"));
    }
    // The slow fades let events run: the screen is looked up again after each.
    if (update.fades) {
        // Both cells fade out before the world changes, and they fade back in, in reverse order,
        // after it.
        if (MapPart* map = loadedMap())
            map->view().FadeOut(update.from, true);
        if (MapPart* map = loadedMap())
            map->view().FadeOut(update.to, false);
    }

    // The world changes here, so the scroll, marker and description below already show the new
    // place.
    applyLocationUpdate(world, update);
    if (MapPart* map = loadedMap())
        map->scrollToPlayer();
    if (update.fades) {
        if (MapPart* map = loadedMap())
            map->view().FadeIn(update.to, true);
        if (MapPart* map = loadedMap()) {
            map->view().FadeIn(update.from, false);
            // The fade drew the cells' own codes over the markers.
            map->view().draw(world.InView.redrawAll(world.Map));
        }
    }
    if (MapPart* map = loadedMap()) {
        map->setPlayerMarkerVisible(!update.markerHidden);
        map->showLocation();
    }
    if (GameFrame* frame = loadedFrame())
        frame->showRoomDescription(update.description);
    // The destination is converted to its grid cell before the reveal; the view passed in may be
    // null.
    revealMapAroundPlayer(world, gridCellOf(update.to), viewOf(loadedMap()));

    switch (update.transport) {
    case TransportAction::Unchanged:
        break;
    // The same T: text is queued inbound and sent to the server, after the message is shown.
    case TransportAction::Immediate: {
        m_needs.dialogs.showMessage(QStringLiteral("Press OK to Continue"));
        const QString move = QStringLiteral("T:") + world.ActionTarget;
        m_needs.inbound.AddToQueue(move);
        m_needs.sender.SendCommand(move);
        break;
    }
    case TransportAction::Button:
        if (MapPart* map = loadedMap())
            map->offerAction(update.actionCaption);
        break;
    case TransportAction::Invalid:
        m_needs.dialogs.messageBox(QStringLiteral("Error: Invalid Transport Type: ") +
                                   update.invalidType);
        break;
    }

    // The bank square returns early: no map creation, tab change or moved call follows.
    if (update.onBankSquare) {
        // The bank's window steps the player out east when it closes.
        if (MapPart* map = loadedMap())
            map->setPlayerMarkerVisible(false);
        if (m_needs.openBank)
            m_needs.openBank();
        return;
    }
    // Only START builds the map afresh.
    if (command == LocationCommand::Start)
        CreateMap(world, viewOf(loadedMap()));
    // A trade page left open gives way to the first page.
    if (GameFrame* frame = loadedFrame(); frame && frame->currentTab() == TradeTab)
        frame->selectTab(0);
    if (m_needs.moved)
        m_needs.moved();
}

// Without a loaded map the draws are dropped, though InView has already changed.
void LocationController::drawPeople(const std::vector<CellDraw>& draws) {
    if (MapPart* map = loadedMap())
        map->view().draw(draws);
}

// Each line-of-sight handler changes InView, draws the cells it returns and reports the entries it
// rejected.
void LocationController::onLineOfSight(const QString& text) {
    QStringList ignored;
    drawPeople(
        m_needs.world.InView.applyLineOfSight(commandArguments(text), m_needs.world.Map, &ignored));
    m_needs.infoList.addLines(ignored);
}

void LocationController::onLineOfSightArrived(const QString& text) {
    QStringList ignored;
    drawPeople(m_needs.world.InView.arrived(commandArguments(text), m_needs.world.Map, &ignored));
    m_needs.infoList.addLines(ignored);
}

void LocationController::onLineOfSightDeparted(const QString& text) {
    QStringList ignored;
    drawPeople(m_needs.world.InView.departed(commandArguments(text), m_needs.world.Map, &ignored));
    m_needs.infoList.addLines(ignored);
}

} // namespace gloomveil
