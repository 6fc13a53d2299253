/*
 * Draws the lobby portrait: a picture loaded from a file, cropped into the left third of the
 * widget and faded into the Veil colour that fills the rest.
 */
#include "PortraitPanel.h"

#include "GameStyle.h"

#include <QLinearGradient>
#include <QPainter>

namespace gloomveil {

PortraitPanel::PortraitPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pctPlayerImage"));
}

bool PortraitPanel::loadPicture(const QString& path) {
    // The path is kept even when loading fails, and update repaints either way, so a failed load
    // clears the previous picture.
    m_path = path;
    m_picture = QPixmap(path);
    update();
    return !m_picture.isNull();
}

bool PortraitPanel::showPortrait(int number) {
    // Example: number 3 loads "<folder>/3.jpg".
    return loadPicture(m_folder + QStringLiteral("/%1.jpg").arg(number));
}

void PortraitPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ground = style::colour(style::Colour::Veil);
    QColor clear = ground;
    clear.setAlpha(0);
    painter.fillRect(rect(), ground);
    if (!m_picture.isNull()) {
        // Example: a 900-pixel-wide box gives a 300-pixel column; the picture is scaled to cover
        // 300 by the height, cropped from its middle, and the fade runs from x 180 to 300.
        const int pictureWidth = width() / 3;
        const QPixmap scaled =
            m_picture.scaled(QSize(pictureWidth, height()), Qt::KeepAspectRatioByExpanding,
                             Qt::SmoothTransformation);
        painter.drawPixmap(QPoint(0, 0), scaled,
                           QRect((scaled.width() - pictureWidth) / 2, 0, pictureWidth, height()));
        QLinearGradient fade(pictureWidth * 0.6, 0, pictureWidth, 0);
        fade.setColorAt(0, clear);
        fade.setColorAt(1, ground);
        painter.fillRect(QRect(0, 0, pictureWidth, height()), fade);
    }
}

} // namespace gloomveil
