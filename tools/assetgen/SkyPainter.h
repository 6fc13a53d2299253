#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace gloomveil::assetgen {

// The time-of-day pictures: the same hill and watchtower under the sky of each hour.
class SkyPainter {
public:
    static constexpr QSize size{120, 72};

    QImage hour(int hour) const;

private:
    struct SkyColours {
        QColor top, horizon;
    };
    static SkyColours skyAt(int hour);
    // 0 at noon, 1 in the dead of night.
    static qreal darkness(int hour);
};

} // namespace gloomveil::assetgen
