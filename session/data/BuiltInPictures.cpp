#include "BuiltInPictures.h"

#include <QFileInfo>

namespace gloomveil {

namespace {

QString imagePath(const HomeFolder& programFolder, const QString& folder, const QString& name) {
    return programFolder.filePath(QStringLiteral("Images/%1/%2.png").arg(folder, name));
}

} // namespace

QStringList mapPictureKeys() {
    return {QStringLiteral("grey"), QStringLiteral("path"), QStringLiteral("player"),
            QStringLiteral("wall")};
}

PictureList loadNumberedPictures(const HomeFolder& programFolder, const QString& folder) {
    PictureList list;
    for (int n = 1;; ++n) {
        const QString path = imagePath(programFolder, folder, QString::number(n));
        if (!QFileInfo::exists(path))
            break;
        list.add(QPixmap(path));
    }
    return list;
}

PictureList loadMapPictures(const HomeFolder& programFolder) {
    const QString folder = QStringLiteral("map");
    PictureList list;
    for (int n = 1; n <= MapPictureCount; ++n)
        list.add(QPixmap(imagePath(programFolder, folder, QString::number(n))));
    for (const QString& key : mapPictureKeys())
        list.add(QPixmap(imagePath(programFolder, folder, key)), key);
    return list;
}

} // namespace gloomveil
