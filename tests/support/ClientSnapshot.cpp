/*
 * Turns a client's session, lists, map and game-screen widgets into an ordered list of name and
 * text pairs. snapshotOf adds fields through Fields in a fixed order: session, players,
 * information lines, lists, map, then the screen's widgets. It adds the widget fields only when a
 * game screen exists. differences walks the names of both snapshots, a's order first and then b's
 * extra names, and reports each field whose texts differ. value gives an empty string for a name
 * that is missing, so a field found on only one side is shown against an empty value.
 */
#include "ClientSnapshot.h"

#include "ClientContext.h"
#include "ConnectedPlayers.h"
#include "DescriptionBox.h"
#include "GameLobby.h"
#include "GameModule.h"
#include "GameTabs.h"
#include "MapPart.h"
#include "MapView.h"
#include "PeopleColumn.h"
#include "SessionState.h"
#include "TradePage.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QProgressBar>

namespace gloomveil::test {

namespace {

// The fields are joined with '|' in a fixed order with the level last, so a change in any single
// field changes the text.
QString itemText(const ItemRecord& r) {
    return QStringList{r.sNumber,  r.sText,          r.sItemType, r.sItemDescription,
                       r.sWearing, r.sStateOfRepair, r.sPower,    QString::number(r.iLevel)}
        .join(QLatin1Char('|'));
}

// Works for any list type with ItemRecord rows and a displayOffset. The result looks like "offset
// 2: row / row", where each row is itemText's '|'-joined record.
template <typename List> QString carriedText(const List& list) {
    QStringList rows;
    for (const ItemRecord& r : list.rows)
        rows.append(itemText(r));
    return QStringLiteral("offset %1: ").arg(list.displayOffset) + rows.join(QStringLiteral(" / "));
}

// Hand items carry a repair bar value instead of a level; it is written as a number in the last
// place.
QString handText(const HandItem& h) {
    return QStringList{h.sItemType, h.sItemDescription,          h.sNumber, h.sPower,
                       h.sText,     QString::number(h.repairBar)}
        .join(QLatin1Char('|'));
}

// Shows the value, the range and the shown text, such as `40 of 0..100 "40%"`, so a change in
// range or format counts as a difference too.
QString barText(const QProgressBar* bar) {
    return QStringLiteral("%1 of %2..%3 \"%4\"")
        .arg(bar->value())
        .arg(bar->minimum())
        .arg(bar->maximum())
        .arg(bar->text());
}

// Holds the snapshot by reference, and add only appends. Field order is therefore call order, and
// a repeated name would appear twice, with value() finding the first.
struct Fields {
    ClientSnapshot& snapshot;
    void add(const QString& name, const QString& value) { snapshot.fields.append({name, value}); }
};

void addLists(Fields& f, const WorldState& world) {
    const GameLists& lists = world.Lists;
    QStringList people;
    for (const PersonRecord& p : lists.RoomPeople.rows)
        people.append(QStringList{p.sUserName, p.lClass, p.bIsPlayerDead, p.iPlayerLevel, p.iMode,
                                  p.iHidden, p.sIsAI, p.sTalkative}
                          .join(QLatin1Char('|')));
    f.add(QStringLiteral("people"),
          QStringLiteral("offset %1: ").arg(lists.RoomPeople.displayOffset) +
              people.join(QStringLiteral(" / ")));
    // The selected slot, the target flag and the outlined slot are kept in one field, so a change
    // to any of them shows up together.
    f.add(QStringLiteral("selection"), QStringLiteral("slot %1, target %2, outline %3")
                                           .arg(lists.SelectedPersonSlot)
                                           .arg(lists.TargetSelected)
                                           .arg(lists.HighlightedSlot));
    QStringList items;
    for (const RoomItemRecord& r : lists.RoomItems.rows)
        items.append(
            QStringList{r.sNumber, r.sText, r.sItemType, r.sDescription, r.sItemLevel}.join(
                QLatin1Char('|')));
    f.add(QStringLiteral("room items"),
          QStringLiteral("offset %1: ").arg(lists.RoomItems.displayOffset) +
              items.join(QStringLiteral(" / ")));
    f.add(QStringLiteral("weapons"), carriedText(lists.CarriedWeapons));
    f.add(QStringLiteral("backpack"), carriedText(lists.BackpackItems));
    f.add(QStringLiteral("spells"), carriedText(lists.CarriedSpells));
    f.add(QStringLiteral("left hand"), handText(lists.LeftHandItem));
    f.add(QStringLiteral("right hand"), handText(lists.RightHandItem));
}

void addMap(Fields& f, const WorldState& world, frmGame* screen) {
    const WorldMap& map = world.Map;
    // The size is the last index plus one on each axis: lastColumn 49 and lastRow 29 give "50 x
    // 30".
    f.add(QStringLiteral("map size"),
          QStringLiteral("%1 x %2").arg(map.lastColumn() + 1).arg(map.lastRow() + 1));
    QStringList revealed;
    QStringList drawn;
    // Cells are scanned row by row and left to right, so both lists come out in that order, such
    // as "0,0 1,0 0,1".
    for (int row = 0; row <= map.lastRow(); ++row)
        for (int column = 0; column <= map.lastColumn(); ++column) {
            const GridCell cell{column, row};
            if (map.isRevealed(cell))
                revealed.append(QStringLiteral("%1,%2").arg(column).arg(row));
            // Drawn cells need a loaded map part, and a cell whose picture number is 0 is left
            // out; without a map part the field is empty.
            if (screen && screen->mapPart())
                if (const int picture = screen->mapPart()->view().cellPicture(cell))
                    drawn.append(QStringLiteral("%1,%2=%3").arg(column).arg(row).arg(picture));
        }
    f.add(QStringLiteral("revealed cells"), revealed.join(QLatin1Char(' ')));
    f.add(QStringLiteral("drawn cells"), drawn.join(QLatin1Char(' ')));
    f.add(QStringLiteral("position"), QStringLiteral("%1;%2 at \"%3\"")
                                          .arg(world.PlayerX)
                                          .arg(world.PlayerY)
                                          .arg(world.CurrentLocation));
    // The scroll position is added only when a map part exists; otherwise the field is absent,
    // which differences compares against an empty value.
    if (screen && screen->mapPart())
        f.add(QStringLiteral("map scrolled to"), QStringLiteral("%1;%2")
                                                     .arg(screen->mapPart()->view().LeftCol())
                                                     .arg(screen->mapPart()->view().TopRow()));
}

void addScreen(Fields& f, frmGame& screen) {
    VitalsPanel& vitals = screen.vitals();
    f.add(QStringLiteral("health"), barText(vitals.pBarHealth()));
    f.add(QStringLiteral("mana"), barText(vitals.prgMana()));
    f.add(QStringLiteral("stamina"), barText(vitals.pbarStamina()));
    f.add(QStringLiteral("experience"), barText(vitals.prgExperience()));
    f.add(QStringLiteral("attack"), barText(vitals.prgAttackPower()));
    f.add(QStringLiteral("defence"), barText(vitals.prgDefencePower()));
    f.add(QStringLiteral("nutrition"), barText(vitals.prgHunger()));
    f.add(QStringLiteral("gold"), screen.goldLabel());
    f.add(QStringLiteral("gold in bank"), vitals.lblGoldInBank()->text());
    f.add(QStringLiteral("kills, respawns"),
          vitals.lblKillCount()->text() + QStringLiteral(", ") + vitals.lblRespawnCount()->text());
    QStringList statistics;
    // Six statistic labels, indices 0 to 5, are joined with spaces into one field.
    for (int k = 0; k < 6; ++k)
        statistics.append(vitals.statLabel(k)->text());
    f.add(QStringLiteral("statistics"), statistics.join(QLatin1Char(' ')));
    // The location label is looked up by object name; when it is not found, no field is added.
    if (auto* location = screen.findChild<QLabel*>(QStringLiteral("lblLocation")))
        f.add(QStringLiteral("location label"), location->text());
    f.add(QStringLiteral("name, level"),
          screen.lblMyName()->text() + QStringLiteral(", ") + screen.MyLevel()->text());
    f.add(QStringLiteral("room text"), screen.rtb2()->toPlainText());
    if (PeopleColumn* people = screen.peopleColumn()) {
        QStringList shown;
        // Each people slot shows its label text, with " (dead)" added when that slot's skull is
        // visible.
        for (int k = 0; k < PeopleColumn::SlotCount; ++k)
            shown.append(people->lblRoomPlayer(k)->text() +
                         (people->Skull(k)->isVisible() ? QStringLiteral(" (dead)") : QString()));
        f.add(QStringLiteral("people page"), shown.join(QStringLiteral(" / ")));
    }
    if (TradePage* trade = screen.tradePage())
        f.add(QStringLiteral("trade page"), trade->lblTradeMessage()->text() +
                                                QStringLiteral(" | ") +
                                                trade->lblTradePlayer()->text());
    f.add(QStringLiteral("page in front"), QString::number(screen.currentTab()));
    QStringList messages;
    // scrolledMessages ticks the control's queue empty before reading, which is what makes taking
    // a snapshot change the client.
    for (const ScrolledMessage& m : scrolledMessages(screen.tabs().Tellarine1()))
        messages.append(
            QStringLiteral("%1 (%2)").arg(m.text).arg(m.colour, 6, 16, QLatin1Char('0')));
    f.add(QStringLiteral("scrolling messages"), messages.join(QStringLiteral(" / ")));
}

} // namespace

QString ClientSnapshot::value(const QString& name) const {
    // A linear search that returns the first field with that name.
    for (const auto& [field, text] : fields)
        if (field == name)
            return text;
    return {};
}

QString ClientSnapshot::differences(const ClientSnapshot& a, const ClientSnapshot& b,
                                    const QString& nameA, const QString& nameB) {
    QStringList lines;
    QStringList names;
    // a's names keep their order; b's names that a lacks are added after them.
    for (const auto& [field, text] : a.fields)
        names.append(field);
    for (const auto& [field, text] : b.fields)
        if (!names.contains(field))
            names.append(field);
    for (const QString& field : names) {
        const QString left = a.value(field);
        const QString right = b.value(field);
        if (left != right)
            lines.append(
                QStringLiteral("%1:\n  %2: %3\n  %4: %5").arg(field, nameA, left, nameB, right));
    }
    return lines.join(QLatin1Char('\n'));
}

ClientSnapshot snapshotOf(ClientContext& client) {
    ClientSnapshot snapshot;
    Fields f{snapshot};
    const SessionState& state = client.core().state();
    f.add(QStringLiteral("logged in"),
          QStringLiteral("%1 as %2, clan %3, party %4")
              .arg(state.LoginAccepted)
              .arg(state.CurrentUserNameUpper, state.CurrentClanName, state.CurrentPartyName));
    f.add(QStringLiteral("experience points, dead"),
          QStringLiteral("%1, %2").arg(state.ExperiencePoints).arg(state.PlayerDead));
    QStringList players;
    for (const ConnectedPlayer& p : client.session().players().rows())
        players.append(p.name + QLatin1Char('|') + p.status + QLatin1Char('|') + p.number);
    f.add(QStringLiteral("players"), players.join(QStringLiteral(" / ")));
    f.add(QStringLiteral("information lines"),
          client.core().infoList().lines().join(QStringLiteral(" / ")));
    addLists(f, client.world());
    // screen is null while the game screen is not loaded. addMap copes with null, and addScreen is
    // called only when the screen is present.
    frmGame* screen = client.game().screen();
    addMap(f, client.world(), screen);
    if (screen)
        addScreen(f, *screen);
    return snapshot;
}

} // namespace gloomveil::test
