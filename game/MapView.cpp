/*
 * Holds and paints the map grid. Each cell's picture number sits in m_cells, a column-major byte
 * array. setCellPicture changes one entry and repaints only that cell's square when it is visible.
 * paintEvent draws the cells under the dirty area from that array, and it scales each picture once
 * per size through m_scaled. cellRect and cellAt convert between cells and pixels using LeftCol,
 * TopRow and the 320-twip grid offset. The fades walk an area around a position and clear or
 * redraw its cells, pausing between cells when asked to.
 */
#include "MapView.h"

#include "EventPump.h"
#include "GameStyle.h"
#include "MapCodes.h"
#include "PictureList.h"
#include "SharpPictures.h"
#include "Twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace gloomveil {

namespace {

// The array is wider and taller than the grid, so a grid cell's column and row index it directly,
// with no shift by FirstColumn.
constexpr int GridColumns = MapView::LastColumn + 2; // 0 to 166
constexpr int GridRows = MapView::LastRow + 2;       // 0 to 101

int pictureOf(std::optional<int> code) {
    // A missing code, or a code with no picture, gives 0. paintEvent skips 0, so such a cell shows
    // the background.
    if (!code)
        return 0;
    const std::optional<MapPicture> picture = pictureOfMapCode(*code);
    return picture ? static_cast<int>(*picture) : 0;
}

// The twips of the picture box where the k-th cell from LeftCol starts.
int cellStartTwips(int k) {
    // Example: k = 0 gives -320, so the cell at LeftCol starts one cell above and left of the box;
    // k = 4 gives 960, under the marker.
    return k * MapView::CellTwips - MapView::GridOffsetTwips;
}

} // namespace

MapView::MapView(const WorldMap& map, const PictureList& imgMapPics, const MotionSettings& motion,
                 QWidget* parent)
    : QWidget(parent)
    , m_map(map)
    , m_pictures(imgMapPics)
    , m_motion(motion)
    , m_cells(static_cast<std::size_t>(GridColumns) * GridRows, 0) {
    setObjectName(QStringLiteral("MSFlexGrid1"));
    setAccessibleName(QStringLiteral("Map"));
    // Every pixel is painted: no background erase before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool MapView::isGridCell(GridCell cell) {
    return cell.column >= FirstColumn && cell.column <= LastColumn && cell.row >= FirstRow &&
           cell.row <= LastRow;
}

std::size_t MapView::indexOf(GridCell cell) const {
    // Column-major with GridRows = 102: the cell (2, 3) is at 2 * 102 + 3 = 207.
    return static_cast<std::size_t>(cell.column) * GridRows + static_cast<std::size_t>(cell.row);
}

int MapView::cellPicture(GridCell cell) const {
    return isGridCell(cell) ? m_cells[indexOf(cell)] : 0;
}

void MapView::setCellPicture(GridCell cell, int picture) {
    // Precondition: the cell is a grid cell, since there is no bounds check here.
    std::uint8_t& shown = m_cells[indexOf(cell)];
    // An unchanged picture causes no repaint.
    if (shown == picture)
        return;
    shown = static_cast<std::uint8_t>(picture);
    const QRect square = cellRect(cell);
    // A cell that is off screen changes silently; the full update on scrolling shows it later.
    if (square.intersects(rect()))
        update(square);
}

void MapView::ReadMap() {
    // Cleared first, so cells that are no longer revealed end up empty.
    std::fill(m_cells.begin(), m_cells.end(), 0);
    for (int column = FirstColumn; column <= LastColumn; ++column) {
        for (int row = FirstRow; row <= LastRow; ++row) {
            const GridCell cell{column, row};
            if (m_map.isRevealed(cell))
                m_cells[indexOf(cell)] = static_cast<std::uint8_t>(pictureOf(m_map.mapCode(cell)));
        }
    }
    update();
}

void MapView::LoadMapPicture2(int iX, int iY, int iWhichPic, bool bOverride) {
    const GridCell cell{iX, iY};
    // Cells outside the grid are ignored; bOverride also draws cells that are not yet revealed.
    if (!isGridCell(cell) || (!bOverride && !m_map.isRevealed(cell)))
        return;
    setCellPicture(cell, pictureOf(iWhichPic));
}

void MapView::drawCodesOf(const std::vector<GridCell>& cells) {
    for (const GridCell& cell : cells)
        LoadMapPicture2(cell.column, cell.row, m_map.mapCode(cell).value_or(-1), false);
}

void MapView::draw(const std::vector<CellDraw>& draws) {
    for (const CellDraw& d : draws)
        LoadMapPicture2(d.cell.column, d.cell.row, d.code, false);
}

void MapView::scrollTo(int leftCol, int topRow) {
    // An unchanged scroll position causes no repaint.
    if (leftCol == m_leftCol && topRow == m_topRow)
        return;
    m_leftCol = leftCol;
    m_topRow = topRow;
    update();
}

QRect MapView::cellRect(GridCell cell) const {
    const int left = cellStartTwips(cell.column - m_leftCol);
    const int top = cellStartTwips(cell.row - m_topRow);
    // Both edges rounded, so neighbouring squares meet without a gap.
    const int x0 = twipsToPixels(left);
    const int y0 = twipsToPixels(top);
    // The width comes from two rounded edges, so neighbouring cells can differ by a pixel; that is
    // why the scaled cache keys on size.
    return {x0, y0, twipsToPixels(left + CellTwips) - x0, twipsToPixels(top + CellTwips) - y0};
}

GridCell MapView::cellAt(QPoint pixel) const {
    const auto along = [](int p) {
        // Adds the grid offset back. Division truncates toward zero, so negative twips are floored
        // by hand.
        const int twips = pixelsToTwips(p) + MapView::GridOffsetTwips;
        int k = twips / MapView::CellTwips;
        if (twips < 0)
            --k;
        // Rounded edges can put a pixel into the neighbour of the division.
        while (twipsToPixels(cellStartTwips(k)) > p)
            --k;
        while (twipsToPixels(cellStartTwips(k + 1)) <= p)
            ++k;
        return k;
    };
    return {m_leftCol + along(pixel.x()), m_topRow + along(pixel.y())};
}

const QPixmap& MapView::scaledPicture(int picture, QSize size) {
    // Picture number in the high 32 bits, width in bits 16 to 31, height in the low 16.
    const quint64 key = (static_cast<quint64>(picture) << 32) |
                        (static_cast<quint64>(size.width()) << 16) |
                        static_cast<quint64>(size.height());
    auto found = m_scaled.find(key);
    if (found == m_scaled.end()) {
        const QPixmap original = m_pictures.picture(picture);
        // As many pixels as the screen shows: a double-size tile stays sharp.
        found = m_scaled.insert(key, scaledForDevice(original, size, devicePixelRatioF()));
    }
    return *found;
}

void MapView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The view paints opaquely, so the whole dirty area is filled with the well colour before any
    // cells are drawn.
    painter.fillRect(dirty, style::colour(style::Colour::Well));
    // Only the cells the dirty area touches: from the one at its top-left
    // corner to the one at its bottom-right.
    const GridCell first = cellAt(dirty.topLeft());
    const GridCell last = cellAt(dirty.bottomRight());
    // Clamped to the grid, so partial cells at the edges never index outside it.
    for (int column = std::max(first.column, int(FirstColumn));
         column <= std::min(last.column, int(LastColumn)); ++column) {
        for (int row = std::max(first.row, int(FirstRow)); row <= std::min(last.row, int(LastRow));
             ++row) {
            const GridCell cell{column, row};
            const int picture = m_cells[indexOf(cell)];
            if (picture == 0)
                continue;
            const QRect square = cellRect(cell);
            const QPixmap& scaled = scaledPicture(picture, square.size());
            // A picture that failed to scale is skipped, and the cell shows the background.
            if (!scaled.isNull())
                painter.drawPixmap(square.topLeft(), scaled);
        }
    }
}

template <typename Action> void MapView::fade(MapPosition position, bool bSlow, Action action) {
    // The four quadrants do not overlap and cover 10 columns by 11 rows, so each of the 110 cells
    // is visited once.
    const GridCell centre = gridCellOf(position);
    struct Quadrant {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // Up-left, down-right, up-right, down-left: 4 columns left to 5 right,
    // 5 rows up to 5 down.
    const Quadrant quadrants[] = {
        {centre.column - 4, centre.column, centre.row - 5, centre.row},
        {centre.column + 1, centre.column + 5, centre.row + 1, centre.row + 5},
        {centre.column + 1, centre.column + 5, centre.row - 5, centre.row},
        {centre.column - 4, centre.column, centre.row + 1, centre.row + 5},
    };
    const QPointer<MapView> alive(this);
    for (const Quadrant& q : quadrants) {
        for (int column = q.firstColumn; column <= q.lastColumn; ++column) {
            for (int row = q.firstRow; row <= q.lastRow; ++row) {
                const GridCell cell{column, row};
                if (!isGridCell(cell))
                    continue; // beyond the map's edge there is nothing to fade
                action(cell);
                // Reduced motion drops every pause, so a slow fade runs at once.
                if (bSlow && !m_motion.reduceMotion()) {
                    // Events run meanwhile; the screen may close under us.
                    pauseFor(10);
                    if (!alive)
                        return;
                }
            }
        }
    }
}

void MapView::FadeOut(MapPosition position, bool bSlow) {
    // Fading out clears a cell whether or not it is revealed.
    fade(position, bSlow, [this](GridCell cell) { setCellPicture(cell, 0); });
}

void MapView::FadeIn(MapPosition position, bool bSlow) {
    fade(position, bSlow, [this](GridCell cell) {
        // Not overridden, so fading in redraws only the revealed cells.
        LoadMapPicture2(cell.column, cell.row, m_map.mapCode(cell).value_or(-1), false);
    });
}

} // namespace gloomveil
