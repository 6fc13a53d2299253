/*
 * Paints the lobby's connection lamp as a shaded circle whose colour comes from the state code.
 * The second switch lights the lamp; without it the colour is drawn much darker. The first switch
 * runs a 400 ms timer that alternates a bright and a dim phase, which only shows while the lamp is
 * lit.
 */
#include "StatusLamp.h"

#include <QPainter>
#include <QRadialGradient>

namespace gloomveil {

StatusLamp::StatusLamp(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LED1"));
    m_pulse.setInterval(400);
    // Each timeout flips the phase and repaints, so one full bright-dim cycle takes 800 ms.
    connect(&m_pulse, &QTimer::timeout, this, [this] {
        m_pulseBright = !m_pulseBright;
        update();
    });
}

void StatusLamp::setCode(int code) {
    m_code = code;
    // The tool tip uses the same codes as lampColour; any code other than 0, 1 or 255 reads
    // "Disconnected" and draws grey.
    setToolTip(code == 0     ? QStringLiteral("In the game")
               : code == 1   ? QStringLiteral("Connecting / in the lobby")
               : code == 255 ? QStringLiteral("Connection failed")
                             : QStringLiteral("Disconnected"));
    update();
}

void StatusLamp::setFirstSwitch(bool on) {
    m_first = on;
    if (on)
        m_pulse.start();
    else
        m_pulse.stop();
    // The phase restarts bright on every change, so a pulse begins bright and a stopped lamp keeps
    // its full colour.
    m_pulseBright = true;
    update();
}

void StatusLamp::setSecondSwitch(bool on) {
    m_second = on;
    update();
}

QColor StatusLamp::lampColour() const {
    switch (m_code) {
    case 0:
        return QColor(70, 220, 90);
    case 1:
        return QColor(255, 176, 40);
    case 255:
        return QColor(235, 45, 35);
    default:
        return QColor(120, 120, 120);
    }
}

void StatusLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF lamp = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor colour = lampColour();
    // Unlit takes precedence: darker(260) applies whatever the pulse, and the dim phase's
    // darker(160) only applies to a lit lamp.
    if (!m_second)
        colour = colour.darker(260);
    else if (m_first && !m_pulseBright)
        colour = colour.darker(160);
    // The highlight sits up and left of the centre by a sixth of the lamp's size. For a 22 by 22
    // widget the lamp is 18 by 18, so the highlight is 3 pixels up and left and the gradient
    // radius is 18 / 1.6 = 11.25.
    QRadialGradient glow(lamp.center() - QPointF(lamp.width() / 6, lamp.height() / 6),
                         lamp.width() / 1.6);
    glow.setColorAt(0, colour.lighter(170));
    glow.setColorAt(0.6, colour);
    glow.setColorAt(1, colour.darker(200));
    painter.setPen(QPen(QColor(40, 28, 16), 1.5));
    painter.setBrush(glow);
    painter.drawEllipse(lamp);
}

} // namespace gloomveil
