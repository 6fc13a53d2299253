/*
 * Turns DejaVu font files from one fixed folder into QFont objects for the asset pictures. family
 * registers a file with the application font database once and remembers the family it names, or a
 * generic fallback when the file cannot be loaded. make sets the pixel size, weight, no hinting
 * and antialiasing. serif, sans and mono each pick the regular or bold file and pass through both
 * steps.
 */
#include "ArtFonts.h"

#include <QFontDatabase>
#include <QHash>

namespace gloomveil::assetgen {

namespace {
const QString fontFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
}

QString ArtFonts::family(const QString& fileName, const QString& fallback) {
    // Kept for the whole process and keyed by file name; a failed load is stored too, so each file
    // is tried once and later calls return the fallback straight away.
    static QHash<QString, QString> loaded;
    const auto found = loaded.constFind(fileName);
    if (found != loaded.constEnd())
        return *found;
    // addApplicationFont returns -1 when the file cannot be loaded, which leads to the fallback
    // family.
    const int id = QFontDatabase::addApplicationFont(fontFolder + fileName);
    const QStringList families =
        id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    const QString name = families.isEmpty() ? fallback : families.first();
    loaded.insert(fileName, name);
    return name;
}

QFont ArtFonts::make(const QString& family, qreal pixelSize, bool bold) {
    QFont font(family);
    // The size is rounded to whole pixels and never below 1; for example 0.3 becomes 1 and 12.6
    // becomes 13.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    // Without hinting, glyph outlines are not snapped to the pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont ArtFonts::serif(qreal pixelSize, bool bold) {
    // Bold chooses the bold file as well as setting the bold flag in make.
    const QString file =
        bold ? QStringLiteral("DejaVuSerif-Bold.ttf") : QStringLiteral("DejaVuSerif.ttf");
    return make(family(file, QStringLiteral("serif")), pixelSize, bold);
}

QFont ArtFonts::sans(qreal pixelSize, bool bold) {
    const QString file =
        bold ? QStringLiteral("DejaVuSans-Bold.ttf") : QStringLiteral("DejaVuSans.ttf");
    return make(family(file, QStringLiteral("sans")), pixelSize, bold);
}

QFont ArtFonts::mono(qreal pixelSize, bool bold) {
    const QString file =
        bold ? QStringLiteral("DejaVuSansMono-Bold.ttf") : QStringLiteral("DejaVuSansMono.ttf");
    return make(family(file, QStringLiteral("monospace")), pixelSize, bold);
}

} // namespace gloomveil::assetgen
