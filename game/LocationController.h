#pragma once

#include "LocationUpdate.h"
#include "MapScreen.h"
#include "PeopleInView.h"

#include <QString>

#include <functional>
#include <vector>

namespace gloomveil {

class CommandSender;
class InboundQueue;
class InformationList;
class UserDialogs;
struct SessionState;
struct WorldState;

/// The commands that put the player somewhere and show whom he sees: L,
/// LOCATION, J, START, T, W, LOS, LOS-ARRIVED and LOS-DEPARTED. Each changes
/// the world first, then the loaded screen draws; without a screen the world
/// alone changes and the screen draws it when it loads.
class LocationController {
public:
    struct Needs {
        WorldState& world;
        CommandSender& sender;
        InboundQueue& inbound;
        UserDialogs& dialogs;
        /// Where places off the map and rooms outside the room table are
        /// reported.
        InformationList& infoList;
        std::function<void(const QString&)> playSound; // never throws
        const MapScreenLink& screen;
        /// Called last by every location update off the bank square: the
        /// replay's next step.
        std::function<void()> moved;
        /// The player stands in the bank: its window opens.
        std::function<void()> openBank;
    };

    explicit LocationController(Needs needs);

    /// The map's two bulk texts, read into the world.
    void readBinaryMap(const QString& text);
    void readMapTexts(const QString& text);

    void onLocation(const QString& text); // L, LOCATION, J
    void onStart(const QString& text);
    void onTeleport(const QString& text);
    void onWilderness(const QString& text);
    void onLineOfSight(const QString& text);
    void onLineOfSightArrived(const QString& text);
    void onLineOfSightDeparted(const QString& text);

private:
    void updateLocation(LocationCommand command, const QString& text);
    void drawPeople(const std::vector<CellDraw>& draws);
    MapPart* loadedMap() const;
    GameFrame* loadedFrame() const;

    Needs m_needs;
};

} // namespace gloomveil
