#pragma once

#include "WorldMap.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace gloomveil {

/// One cell the map view must draw again, with the code to draw (not
/// overriding: the view draws it only where the cell has been revealed).
struct CellDraw {
    GridCell cell;
    int code = 0;
    friend bool operator==(const CellDraw&, const CellDraw&) = default;
};

/// The other people the player can see on the map: the positions the server
/// last named in view, how many stand on each cell, and whether a cell's
/// marker is on the map yet. Each change returns the cells to draw again, in
/// order; the map view may be absent, the state changes all the same.
class PeopleInViewState {
public:
    /// Room for this many positions; further ones are not shown.
    static constexpr int Capacity = 1000;
    /// A position's text, "012;034"; a longer one is none.
    static constexpr int PositionLength = 7;
    /// The counts cover every grid cell of the map's positions.
    static constexpr int CountColumns = WorldMap::RoomColumns + 4;
    static constexpr int CountRows = WorldMap::RoomRows + 4;

    PeopleInViewState();

    /// `PeopleInView`: the positions in view, seven characters each as the
    /// server sends them, in the order they came.
    const QStringList& PeopleInView() const { return m_positions; }
    /// The number of people on a grid cell; 0 outside the counts.
    int count(GridCell cell) const;
    /// Whether the cell's marker has been drawn since its count changed.
    bool markerDrawn(GridCell cell) const;

    // A position off the counts (or no position at all), one past the list's
    // room, or a count beyond 16 bits is left out and named in ignored (see
    // IgnoredValues).

    /// `LOS` with its argument (after "LOS:"): head "~" position "~" ...
    /// The cells left empty get their own code back, then the list is
    /// rebuilt and its markers drawn.
    std::vector<CellDraw> applyLineOfSight(const QString& argument, const WorldMap& map,
                                           QStringList* ignored = nullptr);
    /// `LOS-ARRIVED`: one more person at that position.
    std::vector<CellDraw> arrived(const QString& position, const WorldMap& map,
                                  QStringList* ignored = nullptr);
    /// `LOS-DEPARTED`: one person fewer at that position.
    std::vector<CellDraw> departed(const QString& position, const WorldMap& map,
                                   QStringList* ignored = nullptr);

    /// `DrawPeopleInView`: the markers of revealed cells not yet drawn;
    /// positions whose count dropped to nothing leave the list.
    std::vector<CellDraw> DrawPeopleInView(const WorldMap& map);
    /// Every marker again, as when the view was rebuilt or faded in.
    std::vector<CellDraw> redrawAll(const WorldMap& map);

private:
    struct Count {
        std::int16_t people = 0;
        bool drawn = false;
    };

    static std::optional<GridCell> cellOf(const QString& position);
    Count* countAt(GridCell cell);
    const Count* countAt(GridCell cell) const;
    struct Ignored;
    void AddPersonInView(QString sRoom, Ignored& ignored);
    void RemoveRoomsNoLongerInView(QStringView sRoom, const WorldMap& map,
                                   std::vector<CellDraw>& draws);
    void removeEntry(int index, const WorldMap& map, std::vector<CellDraw>& draws);
    void clearCounts();

    QStringList m_positions;
    std::vector<Count> m_counts; // [column][row]
};

} // namespace gloomveil
