#pragma once

#include <QString>

namespace gloomveil::assetgen {

// Where each kind of file lives inside the program folder.
namespace AssetLayout {

inline QString resources() {
    return QStringLiteral("Resources");
}
inline QString sounds() {
    return QStringLiteral("sounds");
}
// The pictures built into the image store's lists, one folder per list.
inline QString imageList(const QString& list) {
    return QStringLiteral("Images/") + list;
}
inline QString titleAnimation() {
    return QStringLiteral("Animation/title");
}
inline QString shooterLevels() {
    return QStringLiteral("SpaceShooter/levels");
}
inline QString shooterGraphics() {
    return QStringLiteral("SpaceShooter/grx");
}
// The same picture drawn at twice the size for high-density screens, named
// the way Qt names them: "map/1.png" becomes "map/1@2x.png".
inline QString doubleSized(const QString& path) {
    return path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x") +
           path.mid(path.lastIndexOf(QLatin1Char('.')));
}
// The program's icon, one picture per size.
inline QString applicationIcon(int size) {
    return QStringLiteral("Images/application/gloomveil-%1.png").arg(size);
}
inline QString publicKeyFile() {
    return QStringLiteral("Gloomveil.pub");
}
inline QString privateKeyFile() {
    return QStringLiteral("Gloomveil.pri");
}
inline QString keyName() {
    return QStringLiteral("Gloomveil");
}

} // namespace AssetLayout

} // namespace gloomveil::assetgen
