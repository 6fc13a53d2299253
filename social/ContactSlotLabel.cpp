/*
 * Turns left-button releases inside the label into clicked() and left double-clicks into
 * doubleClicked(), then lets QLabel handle the event as usual.
 */
#include "ContactSlotLabel.h"

#include <QMouseEvent>

namespace gloomveil {

void ContactSlotLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the label and released outside it is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ContactSlotLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace gloomveil
