/*
 * Shows a modal, borderless dialog over a picture fetched by name through a loader callback. It
 * fills with the panel colour when there is no picture, and draws its own one-pixel edge.
 */
#include "BackgroundDialog.h"

#include "GameStyle.h"

#include <QPainter>

namespace gloomveil {

BackgroundDialog::BackgroundDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
}

void BackgroundDialog::loadBackground(const ResourcePictureLoader& pictures, const QString& name) {
    // An empty loader leaves the previous picture as it was; update() still schedules a repaint.
    if (pictures)
        m_background = QPixmap(pictures(name));
    update();
}

void BackgroundDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), style::colour(style::Colour::Panel));
    else
        painter.drawPixmap(rect(), m_background);
    // Borderless windows need an edge of their own.
    painter.setPen(style::colour(style::Colour::EdgeBright));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace gloomveil
