/*
 * Builds picture lists from PNG files under Images/FOLDER/ in the program folder. A numbered list
 * reads 1.png, 2.png and so on until the first number that has no file. The map list always takes
 * 28 numbered slots, then appends the four keyed pictures.
 */
#include "BuiltInPictures.h"

#include "SharpPictures.h"

#include <QFileInfo>

namespace gloomveil {

namespace {

QString imagePath(const HomeFolder& programFolder, const QString& folder, const QString& name) {
    // For example, folder "map" and name "7" give Images/map/7.png.
    return programFolder.filePath(QStringLiteral("Images/%1/%2.png").arg(folder, name));
}

} // namespace

QStringList mapPictureKeys() {
    return {QStringLiteral("grey"), QStringLiteral("path"), QStringLiteral("player"),
            QStringLiteral("wall")};
}

PictureList loadNumberedPictures(const HomeFolder& programFolder, const QString& folder,
                                 int ratio) {
    PictureList list;
    // The loop stops at the first gap: with 1, 2 and 4 present, only 1 and 2 load, and the list is
    // empty when 1.png is missing.
    for (int n = 1;; ++n) {
        const QString path = imagePath(programFolder, folder, QString::number(n));
        if (!QFileInfo::exists(path))
            break;
        list.add(loadSharpPicture(path, ratio));
    }
    return list;
}

PictureList loadMapPictures(const HomeFolder& programFolder, int ratio) {
    const QString folder = QStringLiteral("map");
    PictureList list;
    // No file is checked here, so a missing number still takes its slot. The keyed pictures
    // therefore become numbers 29 to 32 and can also be found by their keys.
    for (int n = 1; n <= MapPictureCount; ++n)
        list.add(loadSharpPicture(imagePath(programFolder, folder, QString::number(n)), ratio));
    for (const QString& key : mapPictureKeys())
        list.add(loadSharpPicture(imagePath(programFolder, folder, key), ratio), key);
    return list;
}

} // namespace gloomveil
