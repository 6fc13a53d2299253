#pragma once

#include <QImage>
#include <QSize>

namespace gloomveil::assetgen {

// The lobby's title animation: the name in torch-lit gold with mist drifting past and
// embers rising. The frames form a seamless loop.
class TitleAnimationPainter {
public:
    static constexpr int frameCount = 16;
    static constexpr QSize size{320, 96};

    QImage frame(int index, int ratio = 1) const;
};

} // namespace gloomveil::assetgen
