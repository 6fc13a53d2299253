#pragma once

#include <QFont>
#include <QString>

namespace gloomveil::assetgen {

// The DejaVu faces, loaded from their files so the pictures do not depend on which
// fonts the machine's configuration prefers.
class ArtFonts {
public:
    static QFont serif(qreal pixelSize, bool bold = false);
    static QFont sans(qreal pixelSize, bool bold = false);
    static QFont mono(qreal pixelSize, bool bold = false);

private:
    static QString family(const QString& fileName, const QString& fallback);
    static QFont make(const QString& family, qreal pixelSize, bool bold);
};

} // namespace gloomveil::assetgen
