#include "PeopleInView.h"

#include "Conversions.h"
#include "IgnoredValues.h"
#include "MapCodes.h"
#include "RaisedError.h"

#include <QSet>

#include <algorithm>
#include <limits>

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

/// What one command left out, by the bound it broke.
struct PeopleInViewState::Ignored {
    IgnoredValues offMap{QStringLiteral("positions off the map")};
    IgnoredValues beyond{QStringLiteral("positions beyond the list's %1").arg(Capacity)};
    IgnoredValues counts{QStringLiteral("people counts beyond 32767")};

    void report(const char* keyword, QStringList* lines) const {
        if (!lines)
            return;
        const QString name = QString::fromLatin1(keyword);
        *lines += offMap.lines(name) + beyond.lines(name) + counts.lines(name);
    }
};

PeopleInViewState::PeopleInViewState()
    : m_counts(static_cast<std::size_t>(CountColumns) * CountRows) {}

std::optional<GridCell> PeopleInViewState::cellOf(const QString& position) {
    // "012;034": anything longer is no position the server writes.
    if (position.size() > PositionLength)
        return std::nullopt;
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
                                                          const WorldMap& map,
                                                          QStringList* ignored) {
    // A head alone (no "~") names nobody.
    const QString spaced = argument.trimmed().isEmpty() ? QStringLiteral("~") : argument;
    const qsizetype head = spaced.indexOf(QLatin1Char('~'));
    const QStringView inView = head < 0 ? QStringView() : QStringView(spaced).mid(head + 1);

    std::vector<CellDraw> draws;
    if (!m_positions.isEmpty())
        RemoveRoomsNoLongerInView(inView, map, draws);
    m_positions.clear();
    clearCounts();
    Ignored left;
    // One pass over the entries, however many there are.
    for (qsizetype from = 0; from <= inView.size();) {
        qsizetype end = inView.indexOf(QLatin1Char('~'), from);
        if (end < 0)
            end = inView.size();
        AddPersonInView(inView.mid(from, end - from).toString(), left);
        from = end + 1;
    }
    left.report("LOS", ignored);
    const std::vector<CellDraw> markers = DrawPeopleInView(map);
    draws.insert(draws.end(), markers.begin(), markers.end());
    return draws;
}

void PeopleInViewState::AddPersonInView(QString sRoom, Ignored& ignored) {
    if (sRoom.isEmpty())
        return;
    const QString entry = sRoom;
    int people = 1;
    if (sRoom.size() == 8) {
        // The eighth character counts the people: "A" one, "B" two ...
        people = sRoom.at(7).unicode() - 64;
        sRoom.truncate(7);
    }
    const std::optional<GridCell> cell = cellOf(sRoom);
    IgnoredValues* broken = !cell                                               ? &ignored.offMap
                            : people > std::numeric_limits<std::int16_t>::max() ? &ignored.counts
                            : m_positions.size() >= Capacity                    ? &ignored.beyond
                                                                                : nullptr;
    if (broken) {
        broken->add(entry);
        return;
    }
    countAt(*cell)->people = static_cast<std::int16_t>(people);
    m_positions.append(sRoom);
}

void PeopleInViewState::RemoveRoomsNoLongerInView(QStringView sRoom, const WorldMap& map,
                                                  std::vector<CellDraw>& draws) {
    // A position stays while an entry of the new view begins with it (the
    // entry may carry the count's letter after it). The entries are looked
    // at once each, against the positions held, whatever the view's length.
    QSet<QString> stays;
    QSet<QStringView> held;
    for (const QString& position : std::as_const(m_positions))
        held.insert(position);
    for (qsizetype from = 0; from <= sRoom.size() && stays.size() < held.size();) {
        qsizetype end = sRoom.indexOf(QLatin1Char('~'), from);
        if (end < 0)
            end = sRoom.size();
        const QStringView entry = sRoom.mid(from, end - from);
        for (qsizetype length = 1; length <= std::min(entry.size(), qsizetype(PositionLength));
             ++length)
            if (const auto found = held.constFind(entry.left(length)); found != held.constEnd())
                stays.insert(found->toString());
        from = end + 1;
    }
    for (int i = 0; i < m_positions.size();) {
        if (stays.contains(m_positions.at(i)))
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

std::vector<CellDraw> PeopleInViewState::arrived(const QString& position, const WorldMap& map,
                                                 QStringList* ignored) {
    Ignored left;
    const std::optional<GridCell> cell = cellOf(position);
    if (!cell) {
        left.offMap.add(position);
        left.report("LOS-ARRIVED", ignored);
        return {};
    }
    Count& c = *countAt(*cell);
    if (c.people <= 0) {
        // The first person on a cell brings its entry; with the list full
        // he is not shown at all, so that the count never outlives an entry.
        if (m_positions.size() >= Capacity) {
            left.beyond.add(position);
            left.report("LOS-ARRIVED", ignored);
            return {};
        }
        m_positions.append(position);
    }
    // A count at the top of its 16 bits stays there rather than wrap below
    // nobody.
    c.people = static_cast<std::int16_t>(
        std::min<int>(std::max<int>(c.people, 0) + 1, std::numeric_limits<std::int16_t>::max()));
    c.drawn = false;
    return DrawPeopleInView(map);
}

std::vector<CellDraw> PeopleInViewState::departed(const QString& position, const WorldMap& map,
                                                  QStringList* ignored) {
    const std::optional<GridCell> cell = cellOf(position);
    if (!cell) {
        Ignored left;
        left.offMap.add(position);
        left.report("LOS-DEPARTED", ignored);
        return {};
    }
    Count& c = *countAt(*cell);
    // Never below nobody: a departure the client did not see arrive must not
    // hide the next person to come.
    c.people = static_cast<std::int16_t>(std::max(c.people - 1, 0));
    c.drawn = false;
    return DrawPeopleInView(map);
}

} // namespace gloomveil
