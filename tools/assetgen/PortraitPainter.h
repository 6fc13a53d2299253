/*
 * Declares the portrait painter. large(number) draws one face at 180×225, while the static
 * smallFrom takes an image that large has already drawn rather than a number, so a small picture
 * always comes from a finished large one. The private helpers each draw one layer onto a shared
 * QPainter from a PortraitTraits. Of these, backdrop, face, beard and hairFront also take the
 * ArtRandom, so they are the layers that can draw further random values while painting.
 */
#pragma once

#include "PortraitTraits.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSize>

class QPainter;

namespace gloomveil::assetgen {

class ArtRandom;

// The player portraits: every number a different face, drawn at the large size; the
// small picture of the same number is the large one scaled down.
class PortraitPainter {
public:
    // Agrees with PortraitTraits::forNumber, where numbers 51 and 52 become the two merchants.
    static constexpr int count = 52;
    // Both sizes keep a 4:5 shape and differ by exactly 2.5 (180/72 = 225/90), so shrinking the
    // large picture keeps its proportions.
    static constexpr QSize largeSize{180, 225};
    static constexpr QSize smallSize{72, 90};

    QImage large(int number) const;
    static QImage smallFrom(const QImage& large);

private:
    using Traits = PortraitTraits;
    using Race = PortraitTraits::Race;
    using Headwear = PortraitTraits::Headwear;
    using Merchant = PortraitTraits::Merchant;

    void backdrop(QPainter& painter, const Traits& traits, ArtRandom& random) const;
    void body(QPainter& painter, const Traits& traits) const;
    QPainterPath headShape(const Traits& traits) const;
    void hairBehind(QPainter& painter, const Traits& traits) const;
    void ears(QPainter& painter, const Traits& traits) const;
    void face(QPainter& painter, const Traits& traits, ArtRandom& random) const;
    void eyes(QPainter& painter, const Traits& traits) const;
    void mouth(QPainter& painter, const Traits& traits) const;
    void spectacles(QPainter& painter, const Traits& traits) const;
    void beard(QPainter& painter, const Traits& traits, ArtRandom& random) const;
    void hairFront(QPainter& painter, const Traits& traits, ArtRandom& random) const;
    void headwear(QPainter& painter, const Traits& traits) const;
    void hoodBack(QPainter& painter, const Traits& traits) const;
    void horns(QPainter& painter, const Traits& traits) const;
    void lighting(QPainter& painter, const Traits& traits) const;
};

} // namespace gloomveil::assetgen
