/*
 * Plays still pictures from a folder in a loop, one frame every 100 ms while the timer runs. open
 * replaces the frames, rewinds to the first one, and shows the widget only when it found some;
 * play and stop start and stop the timer. Each frame is painted centred at the largest size that
 * keeps its proportions.
 */
#include "TitleAnimation.h"

#include "SharpPictures.h"

#include <QDir>
#include <QPainter>

namespace gloomveil {

TitleAnimation::TitleAnimation(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AVIPlayer"));
    // The frames are opaque and fill the widget: nothing behind needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(100);
    // The index wraps to 0 after the last frame; with 12 frames, frame 11 is followed by frame 0.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_frames.isEmpty())
            return;
        m_current = (m_current + 1) % m_frames.size();
        update();
    });
}

bool TitleAnimation::open(const QString& folder) {
    m_frames.clear();
    // The index is rewound before the list is rebuilt, so paintEvent never reads past the end of a
    // shorter list.
    m_current = 0;
    const QStringList names = QDir(folder).entryList(
        {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // A double-size frame is the same frame for scaled screens.
        if (name.contains(QStringLiteral("@2x.")))
            continue;
        QPixmap frame = loadSharpPicture(QDir(folder).filePath(name));
        // A file that does not load as a picture is skipped, so frameCount can be lower than the
        // number of files.
        if (!frame.isNull())
            m_frames.append(frame);
    }
    scaleFrames();
    // The widget is visible exactly when open returns true.
    setVisible(!m_frames.isEmpty());
    update();
    return !m_frames.isEmpty();
}

void TitleAnimation::resizeEvent(QResizeEvent*) {
    scaleFrames();
}

void TitleAnimation::scaleFrames() {
    // Scaling once keeps each animation step a plain copy of a picture.
    m_scaled.clear();
    for (const QPixmap& frame : std::as_const(m_frames))
        m_scaled.append(scaledForDevice(frame, size(), devicePixelRatioF()));
}

void TitleAnimation::play() {
    // With no frames the timer never starts, so isPlaying stays false.
    if (!m_frames.isEmpty())
        m_timer.start();
}

void TitleAnimation::stop() {
    m_timer.stop();
}

void TitleAnimation::paintEvent(QPaintEvent*) {
    if (m_frames.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap& frame = m_frames.at(m_current);
    // For a frame with a logical size of 200 by 60 in a 300 by 120 widget, the frame is scaled to
    // 300 by 90 and drawn at y 15, leaving 15-pixel bands above and below.
    const QSize size = logicalSize(frame).scaled(this->size(), Qt::KeepAspectRatio);
    painter.drawPixmap(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), frame);
}

} // namespace gloomveil
