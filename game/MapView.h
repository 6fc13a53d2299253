#pragma once

#include "PeopleInView.h"
#include "WorldMap.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace gloomveil {

class MotionSettings;
class PictureList;

/// The map view (MSFlexGrid1): a grid of cell pictures scrolled so that the
/// player's cell lies under the player marker. It keeps the picture each
/// cell shows and paints only the cells inside the map's picture box; a
/// changed cell repaints just its own square.
///
/// Geometry, in twips of the picture box: columns 1 to 165 and rows 1 to 100
/// are 320 wide and high; the grid lies 320 up and left of the box, so the
/// cell (LeftCol + k, TopRow + j) starts at (320 (k - 1), 320 (j - 1)) and
/// the player's cell (LeftCol + 4, TopRow + 4) at (960, 960).
class MapView : public QWidget {
    Q_OBJECT
public:
    static constexpr int CellTwips = 320;
    static constexpr int GridOffsetTwips = 320;
    static constexpr int FirstColumn = 1;
    static constexpr int LastColumn = 165;
    static constexpr int FirstRow = 1;
    static constexpr int LastRow = 100;

    MapView(const WorldMap& map, const PictureList& imgMapPics, const MotionSettings& motion,
            QWidget* parent = nullptr);

    /// Clears the grid and draws every revealed cell's code.
    void ReadMap();
    /// Draws the picture of map code iWhichPic in the cell, where revealed
    /// unless bOverride; a code without a picture clears the cell.
    void LoadMapPicture2(int iX, int iY, int iWhichPic, bool bOverride);
    /// Each cell's own code (reveals) or the given code (people markers).
    void drawCodesOf(const std::vector<GridCell>& cells);
    void draw(const std::vector<CellDraw>& draws);

    /// Scrolls the grid: LeftCol and TopRow.
    void scrollTo(int leftCol, int topRow);
    int LeftCol() const { return m_leftCol; }
    int TopRow() const { return m_topRow; }

    /// The fades around a map position: out clears every cell, in draws the
    /// revealed ones again; slowly cell by cell, events running, unless the
    /// player asked for reduced motion.
    void FadeOut(MapPosition position, bool bSlow);
    void FadeIn(MapPosition position, bool bSlow);

    /// The picture number a cell shows; 0 for none.
    int cellPicture(GridCell cell) const;
    /// The cell painted at a pixel of the view (which is the picture box).
    GridCell cellAt(QPoint pixel) const;
    /// The cell's square in the view's pixels.
    QRect cellRect(GridCell cell) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static bool isGridCell(GridCell cell);
    std::size_t indexOf(GridCell cell) const;
    void setCellPicture(GridCell cell, int picture);
    const QPixmap& scaledPicture(int picture, QSize size);
    template <typename Action> void fade(MapPosition position, bool bSlow, Action action);

    const WorldMap& m_map;
    const PictureList& m_pictures;
    const MotionSettings& m_motion;
    int m_leftCol = 1;
    int m_topRow = 1;
    std::vector<std::uint8_t> m_cells; // the picture each cell shows
    QHash<quint64, QPixmap> m_scaled;  // pictures at the cell sizes in use
};

} // namespace gloomveil
