/*
 * Draws a two-pixel frame in a 0x00BBGGRR colour around the widget's edge, with its inside left
 * unpainted. Mouse clicks pass through to the widget below. Changing the colour repaints only the
 * frame's ring.
 */
#include "SelectionOutline.h"

#include "Twips.h"

#include <QPainter>
#include <QRegion>

namespace gloomveil {

SelectionOutline::SelectionOutline(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SelectionOutline::setColour(std::uint32_t colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    // Only the frame changes; what it surrounds need not be painted again.
    const QRect inner = rect().adjusted(BorderPixels, BorderPixels, -BorderPixels, -BorderPixels);
    // The repainted region is the widget's rectangle minus the inner one, a band BorderPixels wide
    // along each edge.
    update(QRegion(rect()).subtracted(QRegion(inner)));
}

void SelectionOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(colorFromBgr(m_colour), BorderPixels);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int inset = BorderPixels / 2;
    // The pen is centred on the path, so insetting by half its width keeps the whole stroke inside
    // the widget. The extra -1 allows for QRect's inclusive right and bottom edges.
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

} // namespace gloomveil
