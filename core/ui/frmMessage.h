#pragma once

#include "GameScreen.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace gloomveil {

class ClickableLabel;

/// The game's message dialog: a message with OK, or with Yes and No.
class frmMessage : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Message From Ziv Ivozude";

    /// gameScreen: where the game screen is, whose Quit is greyed out while
    /// the dialog is up; null when there is never one (tests, tools).
    explicit frmMessage(QWidget* parent = nullptr, const GameScreenLink* gameScreen = nullptr);
    ~frmMessage() override;

    /// Sets the message (shown as plain text) and which answers are offered.
    void prepare(const QString& text, bool yesNo);
    /// Called once when the dialog is first activated (plays its sound).
    void setOnActivated(std::function<void()> onActivated) {
        m_onActivated = std::move(onActivated);
    }

    /// True for OK and Yes (and Enter or Escape), false for No.
    bool answer() const { return m_answer; }
    /// The message as given, for whoever reads the dialog.
    QString messageText() const { return m_text; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void closeWith(bool answer);
    void lockGameQuit();
    void unlockGameQuit();

    QLabel* m_lblMessage = nullptr;
    ClickableLabel* m_lblYes = nullptr;
    ClickableLabel* m_lblNo = nullptr;
    ClickableLabel* m_lblOK = nullptr;
    QString m_text;
    bool m_answer = true;
    bool m_activatedOnce = false;
    std::function<void()> m_onActivated;
    const GameScreenLink* m_gameScreen = nullptr;
    GameScreen* m_quitLockedOn = nullptr; // the screen whose Quit we greyed out
};

} // namespace gloomveil
