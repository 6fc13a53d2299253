#pragma once

#include <QDir>
#include <QImage>
#include <QStringList>

namespace gloomveil::assetgen {

// Lays out every picture under a folder in a labelled grid, one section per sub-folder,
// so the whole set of art can be judged at a glance.
class ContactSheet {
public:
    static constexpr int defaultCell = 132;
    static constexpr int labelHeight = 14;
    static constexpr int gap = 8;

    // cell: the square each picture is fitted into; columns: pictures per row.
    explicit ContactSheet(int cell = defaultCell, int columns = 12);

    QImage render(const QDir& folder) const;

private:
    static QStringList picturesUnder(const QDir& folder);
    // Orders "small/10.jpg" after "small/9.jpg".
    static bool naturalLess(const QString& a, const QString& b);
    QImage thumbnail(const QImage& picture) const;

    int m_cell;
    int m_columns;
};

} // namespace gloomveil::assetgen
