#include "BackgroundDialog.h"

#include <QPainter>

namespace gloomveil {

BackgroundDialog::BackgroundDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
}

void BackgroundDialog::loadBackground(const ResourcePictureLoader& pictures, const QString& name) {
    if (pictures)
        m_background = QPixmap(pictures(name));
    update();
}

void BackgroundDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0x16, 0x10, 0x0b));
    else
        painter.drawPixmap(rect(), m_background);
    // Borderless windows need an edge of their own.
    painter.setPen(QColor(0x8a, 0x6a, 0x3a));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace gloomveil
