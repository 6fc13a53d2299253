/*
 * Gives a label button behaviour. A left release inside it, or Space or Enter while it has the
 * focus, emits clicked. An accessibility factory, installed once per process by the first label
 * constructed, presents each label as a button whose press action emits the same signal.
 */
#include "ClickableLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace gloomveil {

namespace {

/// A label would be read as static text; this one is a button with a press.
class AccessibleClickableLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickableLabel(ClickableLabel* label)
        : QAccessibleWidget(label, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override {
        // With no accessible name set, the shown caption is the name that is read out.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        // A disabled label ignores the press action, just as a disabled widget gets no mouse or
        // key events.
        if (actionName == pressAction() && widget()->isEnabled())
            emit static_cast<ClickableLabel*>(widget())->clicked();
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    // The factory is asked about every object: only this class, matched by its qualified
    // meta-object name, gets the interface, and null lets Qt's other factories answer.
    if (className == QLatin1String("gloomveil::ClickableLabel") && object->isWidgetType())
        return new AccessibleClickableLabel(static_cast<ClickableLabel*>(object));
    return nullptr;
}

} // namespace

ClickableLabel::ClickableLabel(QWidget* parent)
    : QLabel(parent) {
    makeReachable();
}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    makeReachable();
}

void ClickableLabel::makeReachable() {
    // The static initializer runs once, however many labels are made, so the factory is installed
    // only one time.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // StrongFocus lets Tab and clicks give the label the focus, so key presses reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label cancels the click, as with a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        // These keys are consumed here; all other keys go on to QLabel.
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

} // namespace gloomveil
