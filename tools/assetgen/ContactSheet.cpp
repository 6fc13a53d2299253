/*
 * Builds one contact-sheet image from every .jpg and .png below a folder. picturesUnder collects
 * the files as paths relative to that folder, in natural order. render groups those paths into
 * sections by sub-folder and sizes the sheet from the section and row counts. It then paints each
 * section's header and a grid of tiles, and each tile loads its picture from disk again, fits it
 * through thumbnail and is labelled with the file name and pixel size.
 */
#include "ContactSheet.h"

#include "ArtFonts.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QPainter>

#include <algorithm>

namespace gloomveil::assetgen {

// Recurses into every sub-folder. The relative paths later decide both the section a picture lands
// in and its place inside it.
QStringList ContactSheet::picturesUnder(const QDir& folder) {
    QStringList paths;
    QDirIterator it(folder.absolutePath(), {QStringLiteral("*.jpg"), QStringLiteral("*.png")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << folder.relativeFilePath(it.next());
    std::sort(paths.begin(), paths.end(), naturalLess);
    return paths;
}

// Walks both strings together. Where both hold a digit, whole digit runs are read as numbers, so
// "small/9.jpg" against "small/10.jpg" compares 9 with 10 and returns true. Runs of equal value
// such as "07" and "7" count as equal and are both skipped. Other characters compare by code, so
// case matters. A run too long for qulonglong converts to 0.
bool ContactSheet::naturalLess(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            const qulonglong numberA = a.mid(i, endA - i).toULongLong();
            const qulonglong numberB = b.mid(j, endB - j).toULongLong();
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One string ran out first, and the one with fewer characters left sorts first, so "a"
    // precedes "a1". Equal strings give false.
    return a.size() - i < b.size() - j;
}

// Keeps the cell at least 16 pixels and at least one column, so the row arithmetic in render never
// divides by zero.
ContactSheet::ContactSheet(int cell, int columns)
    : m_cell(std::max(16, cell))
    , m_columns(std::max(1, columns)) {}

QImage ContactSheet::thumbnail(const QImage& picture) const {
    const QSize fitted = picture.size().scaled(m_cell, m_cell, Qt::KeepAspectRatio);
    // Tiny tiles are enlarged by whole steps without smoothing so their pixels stay honest.
    if (fitted.width() >= picture.width() * 2) {
        // The whole factor comes from the tighter side. A 14 x 14 shot in the 132 cell fits to 132
        // wide, which is at least 28, so the factor is min(9, 9) = 9 and the tile is 126 x 126.
        const int factor =
            std::max(1, std::min(m_cell / picture.width(), m_cell / picture.height()));
        return picture.scaled(picture.size() * factor, Qt::KeepAspectRatio, Qt::FastTransformation);
    }
    // Pictures shrunk or enlarged less than twice are smoothly fitted, so an 800 x 600 backdrop
    // becomes 132 x 99.
    return picture.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage ContactSheet::render(const QDir& folder) const {
    const QStringList paths = picturesUnder(folder);
    if (paths.isEmpty())
        return {};
    // QMap keeps the sections sorted by folder path. Files lying directly in the folder get the
    // path ".".
    QMap<QString, QStringList> sections;
    for (const QString& path : paths)
        sections[QFileInfo(path).path()] << path;

    // One grid row holds tile, label and gap: 132 + 14 + 8 = 154 pixels at the defaults.
    const int pitch = m_cell + labelHeight + gap;
    const int headerHeight = 24;
    int height = gap;
    for (const QStringList& members : std::as_const(sections))
        height += headerHeight + ((members.size() + m_columns - 1) / m_columns) * pitch;
    const int width = gap + m_columns * (m_cell + gap);

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(34, 32, 38));
    QPainter painter(&sheet);
    painter.setFont(ArtFonts::sans(10));
    int top = gap;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        painter.setPen(QColor(230, 200, 120));
        painter.setFont(ArtFonts::sans(14, true));
        painter.drawText(QRect(gap, top, width, headerHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         section.key());
        painter.setFont(ArtFonts::sans(10));
        top += headerHeight;
        int index = 0;
        for (const QString& path : section.value()) {
            const int x = gap + (index % m_columns) * (m_cell + gap);
            const int y = top + (index / m_columns) * pitch;
            // Read from disk once more here. An unreadable file keeps the plain grey tile and is
            // labelled 0x0.
            const QImage picture(folder.filePath(path));
            painter.fillRect(QRect(x, y, m_cell, m_cell), QColor(60, 58, 66));
            if (!picture.isNull()) {
                const QImage small = thumbnail(picture);
                painter.drawImage(x + (m_cell - small.width()) / 2,
                                  y + (m_cell - small.height()) / 2, small);
            }
            painter.setPen(QColor(200, 200, 200));
            painter.drawText(QRect(x, y + m_cell, m_cell, labelHeight), Qt::AlignCenter,
                             QStringLiteral("%1 %2x%3")
                                 .arg(QFileInfo(path).fileName())
                                 .arg(picture.width())
                                 .arg(picture.height()));
            ++index;
        }
        // Advances by the same row count used for the height, so the sections end exactly at the
        // sheet's bottom margin.
        top += ((section.value().size() + m_columns - 1) / m_columns) * pitch;
    }
    painter.end();
    return sheet;
}

} // namespace gloomveil::assetgen
