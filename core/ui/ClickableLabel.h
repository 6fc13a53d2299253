#pragma once

#include <QLabel>

namespace gloomveil {

/// A caption that acts as a button (the message dialog's answers): clicked
/// with the mouse, or reached with Tab and pressed with Space or Enter, and
/// announced to assistive technology as a button.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeReachable();
};

} // namespace gloomveil
