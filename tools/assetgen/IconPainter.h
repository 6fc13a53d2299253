#pragma once

#include <QImage>
#include <QSize>

class QPainter;

namespace gloomveil::assetgen {

// The small pictures of the image store's other lists: the hand icons, the odds and
// ends (skull, dice, coin, level badge) and the pressed look of the small portraits.
class IconPainter {
public:
    static constexpr QSize handSize{32, 32};
    static constexpr int handCount = 2;
    static constexpr QSize miscSize{32, 32};
    static constexpr int miscCount = 4;

    // 1 the left hand, 2 the right hand.
    QImage hand(int number, int ratio = 1) const;
    // 1 skull, 2 dice, 3 gold coin, 4 level badge.
    QImage misc(int number, int ratio = 1) const;
    // The small portrait sunk into its frame, as when it is pressed.
    static QImage pressed(const QImage& smallPortrait);

private:
    static void gauntletHand(QPainter& painter, bool left);
};

} // namespace gloomveil::assetgen
