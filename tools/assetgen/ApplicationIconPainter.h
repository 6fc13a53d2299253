#pragma once

#include <QImage>

#include <array>

namespace gloomveil::assetgen {

// The program's icon for menus, launchers and window frames: a lantern
// glowing through a torn veil on a dark stone tile. Each size is drawn at its
// own size, so the small ones stay crisp instead of being shrunk.
class ApplicationIconPainter {
public:
    // The sizes desktops look for in the hicolor theme.
    static constexpr std::array<int, 8> sizes{16, 24, 32, 48, 64, 128, 256, 512};

    QImage icon(int size) const;
};

} // namespace gloomveil::assetgen
