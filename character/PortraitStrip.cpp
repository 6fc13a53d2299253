/*
 * Lays out a row of clickable portrait labels and slides them so that the selected one sits raised
 * in the first place. placeOf maps a portrait to a place relative to the selection, and
 * leftOfPlace turns that place into an x centred in its slot. placeAll then puts every label at
 * its resting position. slideTo animates the labels from where they are to their new places,
 * pumping events between steps, and then commits m_selected and calls placeAll. MoveAllPics is the
 * one-step way into a slide, and selectPortrait is the instant way that skips animation.
 */
#include "PortraitStrip.h"

#include "ClickableLabel.h"
#include "EventPump.h"
#include "Twips.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace gloomveil {

namespace {

constexpr int PortraitWidth = 72;
constexpr int PortraitHeight = 90;
// One pixel a step; a short pause keeps the slide visible (about a third of
// a second for a place).
constexpr int StepPauseMs = 3;

} // namespace

PortraitStrip::PortraitStrip(const MotionSettings& motion, QWidget* parent)
    : QWidget(parent)
    , m_motion(motion) {
    setObjectName(QStringLiteral("fraPortraits"));
    // The width is exactly the places in view, and the height reaches the bottom of a lowered
    // portrait plus two pixels.
    setFixedSize(twipsToPixels(PlacesInView * PlaceWidthTwips),
                 twipsToPixels(LoweredTopTwips) + PortraitHeight + 2);
    for (int n = 1; n <= PortraitCount; ++n) {
        auto* image = new ClickableLabel(this);
        image->setObjectName(QStringLiteral("RoomPlayerImage(%1)").arg(n));
        image->setCursor(Qt::PointingHandCursor);
        image->setAccessibleName(QStringLiteral("Portrait %1").arg(n));
        // Fifty-two pictures would drown the Tab order: the keyboard steps
        // through them with the arrow buttons beside the strip.
        image->setFocusPolicy(Qt::NoFocus);
        // The lambda captures n by value, so each label reports its own 1-based number.
        connect(image, &ClickableLabel::clicked, this, [this, n] { emit portraitClicked(n); });
        image->setFixedSize(PortraitWidth, PortraitHeight);
        image->setScaledContents(true);
        image->setFrameShape(QFrame::Box);
        m_images.append(image);
    }
    placeAll();
}

void PortraitStrip::fill(const std::function<QPixmap(int)>& smallPortrait) {
    if (!smallPortrait)
        return;
    for (int n = 1; n <= PortraitCount; ++n)
        m_images.at(n - 1)->setPixmap(smallPortrait(n));
}

int PortraitStrip::placeOf(int portrait, int selected) {
    // Clamping parks every earlier portrait at -1 and every portrait seven or more past the
    // selection at 7; with selection 3, portrait 1 gives -1, portrait 5 gives 2 and portrait 15
    // gives 7.
    return std::clamp(portrait - selected, -1, PlacesInView);
}

int PortraitStrip::leftOfPlace(int place) const {
    const int slot = twipsToPixels(PlaceWidthTwips);
    // The label is centred in a slot of PlaceWidthTwips converted to pixels, and place -1 gives a
    // negative x, left of the strip's start.
    return place * slot + (slot - PortraitWidth) / 2;
}

void PortraitStrip::placeAll() {
    for (int n = 1; n <= PortraitCount; ++n) {
        // Only the selected portrait is raised; every other label, in view or not, shares the
        // lowered top.
        const int top = twipsToPixels(n == m_selected ? RaisedTopTwips : LoweredTopTwips);
        m_images.at(n - 1)->move(leftOfPlace(placeOf(n, m_selected)), top);
    }
}

void PortraitStrip::MoveAllPics(const QString& sDirection) {
    // Any other direction text is ignored, and slideTo ignores a step past either end.
    if (sDirection == QLatin1String("LEFT"))
        slideTo(m_selected + 1);
    else if (sDirection == QLatin1String("RIGHT"))
        slideTo(m_selected - 1);
}

void PortraitStrip::selectPortrait(int portrait) {
    if (portrait < 1 || portrait > PortraitCount)
        return;
    m_selected = portrait;
    placeAll();
}

void PortraitStrip::slideTo(int portrait) {
    // An out-of-range target or the current selection returns before anything is lowered or moved.
    if (portrait < 1 || portrait > PortraitCount || portrait == m_selected)
        return;
    QLabel* current = m_images.at(m_selected - 1);
    // The current portrait drops to the lowered row at once, so no portrait is raised while the
    // strip glides.
    current->move(current->x(), twipsToPixels(LoweredTopTwips));
    if (!m_motion.reduceMotion()) {
        // The portraits whose place changes glide there together; a slide of
        // one place moves a pixel a step.
        struct Glide {
            QLabel* image;
            int from;
            int to;
        };
        QList<Glide> glides;
        for (int n = 1; n <= PortraitCount; ++n) {
            QLabel* image = m_images.at(n - 1);
            const int to = leftOfPlace(placeOf(n, portrait));
            // Labels already at their target x are left out of the glide.
            if (image->x() != to)
                glides.append({image, image->x(), to});
        }
        const QPointer<PortraitStrip> self(this);
        // The step count is one place's width in pixels, so a one-place slide moves one pixel a
        // step and longer slides move proportionally more. The loop stops short of the last step,
        // and placeAll sets the final positions.
        const int steps = twipsToPixels(PlaceWidthTwips);
        for (int step = 1; step < steps; ++step) {
            for (const Glide& glide : std::as_const(glides))
                glide.image->move(glide.from + (glide.to - glide.from) * step / steps,
                                  glide.image->y());
            pumpEvents();
            m_motion.animationPause(StepPauseMs);
            // Pumping events can destroy the strip, so the loop returns before touching members
            // once self is null.
            if (!self)
                return;
        }
    }
    // With reduced motion the code comes straight here: the selection changes and every label
    // jumps to its place, which raises the new portrait.
    m_selected = portrait;
    placeAll();
}

} // namespace gloomveil
