/*
 * Two small panel widgets that keep their last input and repaint only when it changes: ShieldPanel
 * draws a glowing ring in a set colour with a ship frame centred inside it, and ShotsPanel tiles
 * one shot picture per remaining shot.
 */
#include "ShieldPanel.h"

#include <QPainter>
#include <QPainterPath>

namespace gloomveil::shooter {

ShieldPanel::ShieldPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("picShields"));
    // paintEvent fills the whole rectangle before drawing, so Qt need not clear the ground first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShieldPanel::setShip(const QImage& frame) {
    // The same frame as the field's ship: only repaint when it changed.
    if (frame.cacheKey() == m_ship.cacheKey() && !frame.isNull())
        return;
    // A null frame is never skipped, so clearing the picture always repaints.
    m_ship = frame;
    update();
}

void ShieldPanel::setRing(const QColor& colour) {
    if (colour == m_ring)
        return;
    m_ring = colour;
    update();
}

void ShieldPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(6, 8, 20));
    // The 8-pixel margin keeps the 12-wide glow pen, which reaches 6 pixels outside the ellipse,
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(8, 8, -8, -8);
    // A soft glow under the ring, then the ring itself.
    QColor glow = m_ring;
    glow.setAlpha(70);
    painter.setPen(QPen(glow, 12));
    painter.drawEllipse(box);
    painter.setPen(QPen(m_ring, 4));
    painter.drawEllipse(box);
    if (!m_ship.isNull()) {
        // The ship fits in 62% of the box with its aspect kept: a 100x100 box and a 40x20 frame
        // give 62x31.
        const QSize shown = m_ship.size().scaled(box.size().toSize() * 0.62, Qt::KeepAspectRatio);
        const QRect target(QPoint(0, 0), shown);
        painter.drawImage(QRectF(target).translated(box.center() - QRectF(target).center()),
                          m_ship);
    }
}

ShotsPanel::ShotsPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("picShots"));
}

void ShotsPanel::setShots(const QImage& shot, int left) {
    if (left == m_left && shot.cacheKey() == m_shot.cacheKey())
        return;
    m_shot = shot;
    m_left = left;
    update();
}

void ShotsPanel::paintEvent(QPaintEvent*) {
    // With no shot picture nothing is drawn, whatever the count.
    if (m_shot.isNull())
        return;
    QPainter painter(this);
    const int w = m_shot.width();
    const int h = m_shot.height();
    // Rows are h+2 apart after a 2-pixel left margin, with no gap between shots; with 8x8 shots,
    // shot 13 sits at x 2+8*3=26, y 10.
    for (int k = 0; k < m_left; ++k)
        painter.drawImage(2 + w * (k % 10), (h + 2) * (k / 10), m_shot);
}

} // namespace gloomveil::shooter
