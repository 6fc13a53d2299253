#include "MessageCell.h"

#include "core/ui/Twips.h"

#include <QFont>
#include <QPainter>

namespace gloomveil::pellorin {

namespace {

// Arial 8.25 pt; fontconfig picks the nearest installed face.
QFont cellFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

MessageCell::MessageCell(QWidget* parent)
    : TwipsWidget(parent) {
    setFont(cellFont());
    setHeightTwips(DesignHeight);
}

void MessageCell::setMessage(const QString& text, qint32 colour) {
    m_text = text;
    m_colour = colour;
    // Each line is read by name; it is drawn, not a label.
    setAccessibleName(text);
    update();
}

void MessageCell::paintEvent(QPaintEvent*) {
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(colorFromBgr(static_cast<std::uint32_t>(m_colour)));
    painter.setFont(font());
    painter.drawText(rect().adjusted(2, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

} // namespace gloomveil::pellorin
