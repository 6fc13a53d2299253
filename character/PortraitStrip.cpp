#include "PortraitStrip.h"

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
    setFixedSize(twipsToPixels(PlacesInView * PlaceWidthTwips),
                 twipsToPixels(LoweredTopTwips) + PortraitHeight + 2);
    for (int n = 1; n <= PortraitCount; ++n) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("RoomPlayerImage(%1)").arg(n));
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
    return std::clamp(portrait - selected, -1, PlacesInView);
}

int PortraitStrip::leftOfPlace(int place) const {
    const int slot = twipsToPixels(PlaceWidthTwips);
    return place * slot + (slot - PortraitWidth) / 2;
}

void PortraitStrip::placeAll() {
    for (int n = 1; n <= PortraitCount; ++n) {
        const int top = twipsToPixels(n == m_selected ? RaisedTopTwips : LoweredTopTwips);
        m_images.at(n - 1)->move(leftOfPlace(placeOf(n, m_selected)), top);
    }
}

void PortraitStrip::MoveAllPics(const QString& sDirection) {
    int step = 0;
    if (sDirection == QLatin1String("LEFT"))
        step = 1;
    else if (sDirection == QLatin1String("RIGHT"))
        step = -1;
    const int next = m_selected + step;
    if (step == 0 || next < 1 || next > PortraitCount)
        return;

    QLabel* current = m_images.at(m_selected - 1);
    current->move(current->x(), twipsToPixels(LoweredTopTwips));
    // The portraits whose place changes move together, a pixel at a time.
    QList<QLabel*> moving;
    for (int n = 1; n <= PortraitCount; ++n) {
        if (placeOf(n, m_selected) != placeOf(n, next))
            moving.append(m_images.at(n - 1));
    }
    if (!m_motion.reduceMotion()) {
        const QPointer<PortraitStrip> self(this);
        const int distance = twipsToPixels(PlaceWidthTwips);
        for (int moved = 1; moved < distance; ++moved) {
            for (QLabel* image : moving)
                image->move(image->x() - step, image->y());
            pumpEvents();
            m_motion.animationPause(StepPauseMs);
            if (!self)
                return;
        }
    }
    m_selected = next;
    placeAll();
}

} // namespace gloomveil
