#pragma once

#include "Twips.h"

#include <QLabel>
#include <QWidget>

namespace gloomveil {

/// Places a control at a position and size given in twips.
inline void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(
        QRect(QPoint(twipsToPixels(left), twipsToPixels(top)), twipsToPixels(width, height)));
}

/// A named label that shows its caption as plain text, never as rich text.
inline QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// A button caption made of outside text (a name, a line the server sent):
/// the button shows it as it is, since a single "&" would otherwise mark a
/// shortcut key and vanish.
inline QString literalCaption(QString caption) {
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace gloomveil
