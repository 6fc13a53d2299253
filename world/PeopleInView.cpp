#include "PeopleInView.h"

#include "Conversions.h"
#include "MapCodes.h"
#include "RaisedError.h"

#include <algorithm>

namespace gloomveil {

namespace {

// A person's marker: one to four people, then five or more.
int markerCode(int people) {
    return people >= 5 ? static_cast<int>(MapCode::FiveOrMorePeople)
                       : static_cast<int>(MapCode::OnePerson) + people - 1;
}

// The cell's own code once nobody stands there; a cell without a code is
// cleared (-1 draws no picture).
int ownCode(const WorldMap& map, GridCell cell) {
    return map.mapCode(cell).value_or(-1);
}

} // namespace

PeopleInViewState::PeopleInViewState()
    : m_counts(static_cast<std::size_t>(CountColumns) * CountRows) {}

std::optional<GridCell> PeopleInViewState::cellOf(const QString& position) {
    try {
        const GridCell cell = gridCellOf(parseLocation(position));
        if (cell.column < 0 || cell.column >= CountColumns || cell.row < 0 || cell.row >= CountRows)
            return std::nullopt;
        return cell;
    } catch (const RaisedError&) {
        return std::nullopt; // a coordinate beyond 16 bits lies on no map
    }
}

PeopleInViewState::Count* PeopleInViewState::countAt(GridCell cell) {
    if (cell.column < 0 || cell.column >= CountColumns || cell.row < 0 || cell.row >= CountRows)
        return nullptr;
    return &m_counts[static_cast<std::size_t>(cell.column) * CountRows +
                     static_cast<std::size_t>(cell.row)];
}

const PeopleInViewState::Count* PeopleInViewState::countAt(GridCell cell) const {
    return const_cast<PeopleInViewState*>(this)->countAt(cell);
}

int PeopleInViewState::count(GridCell cell) const {
    const Count* c = countAt(cell);
    return c ? c->people : 0;
}

bool PeopleInViewState::markerDrawn(GridCell cell) const {
    const Count* c = countAt(cell);
    return c && c->drawn;
}

void PeopleInViewState::clearCounts() {
    std::fill(m_counts.begin(), m_counts.end(), Count{});
}

std::vector<CellDraw> PeopleInViewState::applyLineOfSight(const QString& argument,
                                                          const WorldMap& map) {
    // A head alone (no "~") names nobody.
    const QString spaced = argument.trimmed().isEmpty() ? QStringLiteral("~") : argument;
    const qsizetype head = spaced.indexOf(QLatin1Char('~'));
    const QString inView = head < 0 ? QString() : spaced.mid(head + 1);

    std::vector<CellDraw> draws;
    if (!m_positions.isEmpty())
        RemoveRoomsNoLongerInView(inView, map, draws);
    m_positions.clear();
    clearCounts();
    for (const QString& entry : inView.split(QLatin1Char('~')))
        AddPersonInView(entry);
    const std::vector<CellDraw> markers = DrawPeopleInView(map);
    draws.insert(draws.end(), markers.begin(), markers.end());
    return draws;
}

void PeopleInViewState::AddPersonInView(QString sRoom) {
    if (sRoom.isEmpty())
        return;
    int people = 1;
    if (sRoom.size() == 8) {
        // The eighth character counts the people: "A" one, "B" two ...
        people = sRoom.at(7).unicode() - 64;
        sRoom.truncate(7);
    }
    const std::optional<GridCell> cell = cellOf(sRoom);
    if (!cell || m_positions.size() >= Capacity)
        return;
    countAt(*cell)->people = static_cast<std::int16_t>(people);
    m_positions.append(sRoom);
}

void PeopleInViewState::RemoveRoomsNoLongerInView(const QString& sRoom, const WorldMap& map,
                                                  std::vector<CellDraw>& draws) {
    // A position stays while its text occurs anywhere in the new view.
    for (int i = 0; i < m_positions.size();) {
        if (sRoom.contains(m_positions.at(i)))
            ++i;
        else
            removeEntry(i, map, draws);
    }
}

void PeopleInViewState::removeEntry(int index, const WorldMap& map, std::vector<CellDraw>& draws) {
    if (const std::optional<GridCell> cell = cellOf(m_positions.at(index));
        cell && map.isRevealed(*cell))
        draws.push_back({*cell, ownCode(map, *cell)});
    m_positions.removeAt(index);
}

std::vector<CellDraw> PeopleInViewState::DrawPeopleInView(const WorldMap& map) {
    std::vector<CellDraw> draws;
    for (int i = 0; i < m_positions.size();) {
        const std::optional<GridCell> cell = cellOf(m_positions.at(i));
        Count* c = cell ? countAt(*cell) : nullptr;
        if (!c || c->drawn || !map.isRevealed(*cell)) {
            ++i;
            continue;
        }
        if (c->people <= 0) {
            // Nobody left there: the entry goes, and the walk starts again
            // since the positions behind it moved up.
            removeEntry(i, map, draws);
            i = 0;
            continue;
        }
        draws.push_back({*cell, markerCode(c->people)});
        c->drawn = true;
        ++i;
    }
    return draws;
}

std::vector<CellDraw> PeopleInViewState::redrawAll(const WorldMap& map) {
    for (Count& c : m_counts)
        c.drawn = false;
    return DrawPeopleInView(map);
}

std::vector<CellDraw> PeopleInViewState::arrived(const QString& position, const WorldMap& map) {
    const std::optional<GridCell> cell = cellOf(position);
    if (!cell)
        return {};
    Count& c = *countAt(*cell);
    if (c.people <= 0) {
        // The first person on a cell brings its entry; with the list full
        // he is not shown at all, so that the count never outlives an entry.
        if (m_positions.size() >= Capacity)
            return {};
        m_positions.append(position);
    }
    c.people = static_cast<std::int16_t>(std::max<int>(c.people, 0) + 1);
    c.drawn = false;
    return DrawPeopleInView(map);
}

std::vector<CellDraw> PeopleInViewState::departed(const QString& position, const WorldMap& map) {
    const std::optional<GridCell> cell = cellOf(position);
    if (!cell)
        return {};
    Count& c = *countAt(*cell);
    // Never below nobody: a departure the client did not see arrive must not
    // hide the next person to come.
    c.people = static_cast<std::int16_t>(std::max(c.people - 1, 0));
    c.drawn = false;
    return DrawPeopleInView(map);
}

} // namespace gloomveil
