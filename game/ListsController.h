#pragma once

#include "ListScreen.h"

#include <QString>

#include <functional>

namespace gloomveil {

class CommandSender;
class InformationList;
struct GameLists;

/// The whole-list and arrival commands of the room and carried lists. Each
/// handler changes GameLists first, then has the loaded screen redraw what
/// changed; with no screen loaded the lists alone change, and the screen
/// draws them when it loads.
class ListsController {
public:
    struct Parts {
        GameLists& lists;
        CommandSender& sender;
        /// Where entries beyond a list's rows are reported.
        InformationList& infoList;
        /// The loaded screen's pieces, all null without one.
        std::function<ListScreen()> screen;
        /// The selected person left: a conversation with him ends.
        std::function<void()> selectedPersonGone;
    };

    explicit ListsController(Parts parts);

    /// ITEMS-CARRIED: the three carried lists and the hands; each gold entry
    /// goes to the gold label and is answered "DELETE-GOLD:" + identifier.
    void onItemsCarried(const QString& text);
    /// ROOM-ITEMS and RI.
    void onRoomItems(const QString& text);
    /// ROOM-PEOPLE and RP; the movement buttons are unlocked after it.
    void onRoomPeople(const QString& text);
    void onArrived(const QString& text);
    void onDeparted(const QString& text);

    /// RemoveUserFromList: the person leaves the room's people; when he was
    /// the selected target, the spell charged at him stops and the target
    /// is dropped. The page is drawn again around the selection in force.
    void removePerson(const QString& name);

private:
    Parts m_parts;
};

} // namespace gloomveil
