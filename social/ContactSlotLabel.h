#pragma once

#include <QLabel>

namespace gloomveil {

/// A contact picture or one of its labels: a click selects the contact, a
/// double-click opens a chat with him.
class ContactSlotLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace gloomveil
