/*
 * Builds a modal message dialog: a plain-text label above three clickable answer labels, of which
 * prepare shows either Yes and No or OK alone. Every click and key answer goes through closeWith,
 * which stores the answer and accepts the dialog. The constructor greys out the game screen's
 * Quit, and the destructor gives it back only to the screen it locked. The first window activation
 * runs the caller's callback once.
 */
#include "frmMessage.h"

#include "ClickableLabel.h"
#include "GameScreen.h"
#include "GameStyle.h"
#include "LineBreaks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace gloomveil {

namespace {

// Answers are labels styled with the button rules, so each needs a pointing cursor and a minimum
// width to read as a button.
ClickableLabel* makeAnswer(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new ClickableLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    label->setMinimumWidth(72);
    label->setStyleSheet(style::buttonRules(QStringLiteral("QLabel")));
    return label;
}

} // namespace

frmMessage::frmMessage(QWidget* parent, const GameScreenLink* gameScreen)
    : QDialog(parent)
    , m_gameScreen(gameScreen) {
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QString::fromLatin1(Caption));
    setModal(true);
    setStyleSheet(style::themed(QStringLiteral(
        "QDialog#frmMessage { background: @panel; border: 2px solid @edgeBright; }")));

    m_lblMessage = new QLabel(this);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setWordWrap(true);
    // Plain text keeps the message's characters from being read as markup; line breaks come from
    // displayLineBreaks in prepare.
    m_lblMessage->setTextFormat(Qt::PlainText);
    m_lblMessage->setAlignment(Qt::AlignCenter);
    m_lblMessage->setMinimumWidth(320);
    m_lblMessage->setStyleSheet(
        style::themed(QStringLiteral("QLabel { color: @bright; font-size: 11pt; }")));

    m_lblYes = makeAnswer(QStringLiteral("lblYes"), QStringLiteral("Yes"), this);
    m_lblNo = makeAnswer(QStringLiteral("lblNo"), QStringLiteral("No"), this);
    m_lblOK = makeAnswer(QStringLiteral("lblOK"), QStringLiteral("OK"), this);
    // Yes and OK both answer true; only No gives false.
    connect(m_lblYes, &ClickableLabel::clicked, this, [this] { closeWith(true); });
    connect(m_lblOK, &ClickableLabel::clicked, this, [this] { closeWith(true); });
    connect(m_lblNo, &ClickableLabel::clicked, this, [this] { closeWith(false); });

    auto* answers = new QHBoxLayout;
    answers->addStretch();
    answers->addWidget(m_lblYes);
    answers->addWidget(m_lblNo);
    answers->addWidget(m_lblOK);
    answers->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(14);
    layout->addWidget(m_lblMessage);
    layout->addLayout(answers);

    // Locked for the dialog's whole lifetime; the destructor's unlock pairs with it.
    lockGameQuit();
}

frmMessage::~frmMessage() {
    unlockGameQuit();
}

void frmMessage::prepare(const QString& text, bool yesNo) {
    m_text = text;
    setProperty("messageText", text);
    m_lblMessage->setText(displayLineBreaks(text));
    m_lblYes->setVisible(yesNo);
    m_lblNo->setVisible(yesNo);
    m_lblOK->setVisible(!yesNo);
    // Reset to true, so a dialog closed without an answer label, such as by reject, still reads as
    // true.
    m_answer = true;
    // Refits the dialog after the message and the visible answers change.
    adjustSize();
}

void frmMessage::closeWith(bool answer) {
    m_answer = answer;
    accept();
}

void frmMessage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Escape answers true like Enter, rather than rejecting.
    case Qt::Key_Escape:
        closeWith(true);
        return;
    case Qt::Key_Space:
        // Space answers only when OK is offered; with Yes and No showing it goes on to QDialog's
        // default handling.
        if (m_lblOK->isVisibleTo(this)) {
            closeWith(true);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool frmMessage::event(QEvent* event) {
    // The flag keeps later activations from rerunning the callback.
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        m_activatedOnce = true;
        if (m_onActivated)
            m_onActivated();
    }
    return QDialog::event(event);
}

void frmMessage::lockGameQuit() {
    GameScreen* game = m_gameScreen ? m_gameScreen->get() : nullptr;
    // The screen is remembered only when lockQuit succeeded, so unlockGameQuit never unlocks a
    // Quit it did not lock.
    if (game && game->lockQuit())
        m_quitLockedOn = game;
}

void frmMessage::unlockGameQuit() {
    // A screen unloaded while the dialog was up has no Quit to give back.
    if (m_quitLockedOn && m_gameScreen && m_gameScreen->get() == m_quitLockedOn)
        m_quitLockedOn->unlockQuit();
    // Cleared so a second call does nothing.
    m_quitLockedOn = nullptr;
}

} // namespace gloomveil
