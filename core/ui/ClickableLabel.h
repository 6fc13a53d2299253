#pragma once

#include <QLabel>

namespace gloomveil {

/// A caption that acts as a button when clicked (the message dialog's answers).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace gloomveil
