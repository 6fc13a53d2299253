/*
 * Turns a text into key events sent straight to one widget, one press and one release per
 * character.
 */
#include "KeyTyping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace gloomveil::test {

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so each character is handled before the next.
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace gloomveil::test
