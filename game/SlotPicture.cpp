/*
 * A picture slot widget. It scales its pixmap once, when the picture, size or raisable mode
 * changes. It paints the result centred in a rounded socket, which sits down and right when at
 * rest and moves up and left by the raise margin when raised. Its tooltip is rebuilt from a
 * callback on each pointer entry and shown as plain text. Mouse presses become signals only while
 * something is connected to them; otherwise they go on to the parent.
 */
#include "SlotPicture.h"

#include "GameStyle.h"
#include "SharpPictures.h"
#include "Twips.h"

#include <QHelpEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

namespace gloomveil {

namespace {

int raisePixels() {
    return twipsToPixels(SlotPicture::RaiseTwips);
}

} // namespace

SlotPicture::SlotPicture(QWidget* parent)
    : QWidget(parent) {}

void SlotPicture::setPicture(int number, const QPixmap& picture) {
    // cacheKey compares pixmap identity, not pixels, so the same number with the same pixmap skips
    // the rescale and repaint.
    if (number == m_number && picture.cacheKey() == m_picture.cacheKey())
        return;
    m_number = number;
    m_picture = picture;
    scalePicture();
    update();
}

void SlotPicture::clearPicture() {
    // Only the picture is cleared; the tag stays as set.
    if (m_number == 0 && m_picture.isNull())
        return;
    m_number = 0;
    m_picture = QPixmap();
    m_scaled = QPixmap();
    update();
}

void SlotPicture::setRaised(bool raised) {
    if (raised == m_raised)
        return;
    m_raised = raised;
    update();
}

void SlotPicture::setRaisable(bool raisable) {
    m_raisable = raisable;
    scalePicture();
    update();
}

QRect SlotPicture::pictureRect() const {
    if (!m_raisable)
        return rect();
    // With a 40×40 slot and a 3-pixel margin, the resting picture is at (3,3) and 37×37, and
    // raised it is at (0,0) with the same size. Raising only moves it, so setRaised needs no
    // rescale.
    const int margin = raisePixels();
    const QRect resting = rect().adjusted(margin, margin, 0, 0);
    return m_raised ? resting.translated(-margin, -margin) : resting;
}

bool SlotPicture::event(QEvent* event) {
    // Example: an entry "Sword" with key hint "F1" becomes "Sword (F1)". The hint is dropped when
    // either part is empty.
    if (event->type() == QEvent::Enter && m_toolTipSource) {
        const QString entry = m_toolTipSource();
        // An empty slot has nothing to press: no tooltip at all.
        setToolTip(entry.isEmpty() || m_keyHint.isEmpty()
                       ? entry
                       : entry + QStringLiteral(" (") + m_keyHint + QLatin1Char(')'));
    }
    if (event->type() == QEvent::ToolTip) {
        // Descriptions come from the server: shown as plain text, never as
        // markup.
        const auto* help = static_cast<QHelpEvent*>(event);
        // Returning true consumes the event, so the base class never shows the tooltip as rich
        // text.
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(),
                               Qt::convertFromPlainText(toolTip(), Qt::WhiteSpaceNormal), this);
        return true;
    }
    return QWidget::event(event);
}

void SlotPicture::mousePressEvent(QMouseEvent* event) {
    // A slot nobody acts on lets the press through: the window behind
    // returns the keyboard to the map.
    if (event->button() != Qt::LeftButton &&
        isSignalConnected(QMetaMethod::fromSignal(&SlotPicture::otherButtonPressed))) {
        event->accept();
        emit otherButtonPressed();
        return;
    }
    // QWidget's default handler ignores the press, so it travels to the parent widget.
    if (event->button() != Qt::LeftButton ||
        !isSignalConnected(QMetaMethod::fromSignal(&SlotPicture::clicked))) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    emit clicked();
}

void SlotPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not taken for a second press: one click, then one double click.
    if (event->button() != Qt::LeftButton ||
        !isSignalConnected(QMetaMethod::fromSignal(&SlotPicture::doubleClicked))) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    emit doubleClicked();
}

void SlotPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel is taken off the right and bottom edges so the pen's outline stays inside the
    // picture rectangle.
    const QRect socket = pictureRect().adjusted(0, 0, -1, -1);
    painter.setPen(style::colour(style::Colour::Edge));
    painter.setBrush(style::colour(style::Colour::Well));
    painter.drawRoundedRect(socket, 3, 3);
    if (m_scaled.isNull())
        return;
    const QRect area = pictureRect();
    const QSize shown = logicalSize(m_scaled);
    // The scaled picture is centred: an area 40 wide with a picture 30 wide starts 5 pixels in.
    const QPoint at(area.x() + (area.width() - shown.width()) / 2,
                    area.y() + (area.height() - shown.height()) / 2);
    painter.drawPixmap(at, m_scaled);
}

void SlotPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scalePicture();
}

void SlotPicture::scalePicture() {
    if (m_picture.isNull()) {
        m_scaled = QPixmap();
        return;
    }
    // Scaled once per picture, not on every paint.
    const QSize area = pictureRect().size() - QSize(2, 2);
    m_scaled = scaledForDevice(m_picture, area, devicePixelRatioF(), Qt::KeepAspectRatio);
}

} // namespace gloomveil
