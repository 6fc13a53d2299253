#pragma once

#include <QImage>
#include <QSize>

namespace gloomveil::assetgen {

// The pictures around the shooter: the launch window's logo and banner and the
// instructions' keyboard picture.
class ShooterPanelPainter {
public:
    // The logo is 1005 twips wide: 67 pixels.
    static constexpr QSize logoSize{67, 67};
    static constexpr QSize bannerSize{400, 64};
    static constexpr QSize controlsSize{120, 90};

    QImage logo() const;
    QImage banner() const;
    QImage controls() const;
};

} // namespace gloomveil::assetgen
