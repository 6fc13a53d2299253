/*
 * Answers modal dialogs by checking for the active one every 5 ms and marking it with an
 * "answeredByTest" property so it is answered once. answerAtOnce also installs an application-wide
 * event filter that queues a check as soon as any dialog is shown. Each answer records the
 * dialog's text and position. Message boxes are answered by clicking a standard button; other
 * dialogs by clicking labels named lblOK, lblYes or lblNo, or by a key press.
 */
#include "DialogAnswerer.h"

#include "EventPump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace gloomveil::test {

DialogAnswerer::DialogAnswerer(QList<Answer> answers, QObject* parent)
    : QObject(parent)
    , m_answers(std::move(answers)) {
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &DialogAnswerer::poll);
    m_poll.start();
}

bool DialogAnswerer::waitForDialogs(int count, int timeoutMs) const {
    // Counts the texts recorded since the last clearTexts, one per dialog answered.
    return waitUntil([&] { return m_texts.size() >= count; }, timeoutMs);
}

void DialogAnswerer::answerAtOnce() {
    m_atOnce = true;
    qApp->installEventFilter(this);
}

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
    // A dialog being shown is about to enter its loop: the queued poll runs
    // inside it.
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
        QTimer::singleShot(0, this, &DialogAnswerer::poll);
    return QObject::eventFilter(watched, event);
}

void DialogAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QDialog*>(modal);
    // Nothing is done unless the active modal widget is a visible QDialog that has not been
    // answered yet.
    if (!dialog || !dialog->isVisible() || dialog->property("answeredByTest").toBool())
        return;
    // With a delay, the first check only stamps the time it saw the dialog. With 100 ms, a dialog
    // seen at t is answered at the first check on or after t+100.
    if (m_answerDelayMs > 0) {
        const QVariant seen = dialog->property("seenByTest");
        if (!seen.isValid()) {
            dialog->setProperty("seenByTest", QDateTime::currentMSecsSinceEpoch());
            return;
        }
        if (QDateTime::currentMSecsSinceEpoch() - seen.toLongLong() < m_answerDelayMs)
            return;
    }
    dialog->setProperty("answeredByTest", true);
    // The guard goes null if look or the click deletes the dialog, so later steps do not touch a
    // deleted widget.
    QPointer<QDialog> guard(dialog);
    if (m_look) {
        m_look(*dialog);
        if (!guard || !guard->isVisible())
            return;
    }
    // An empty answer list gives Ok.
    const Answer answer = m_answers.isEmpty() ? Answer::Ok : m_answers.takeFirst();
    m_positions.append(dialog->pos());

    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        // A "messageText" property, when set, is recorded instead of the box's own text.
        m_texts.append(box->property("messageText").isValid()
                           ? box->property("messageText").toString()
                           : box->text());
        // Escape, Enter and Space fall back to the Ok button here. Without Ok, the first button is
        // clicked, and a box with no buttons gets no click.
        QAbstractButton* button = box->button(answer == Answer::Yes  ? QMessageBox::Yes
                                              : answer == Answer::No ? QMessageBox::No
                                                                     : QMessageBox::Ok);
        if (!button)
            button = box->button(QMessageBox::Ok);
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            button->click();
        return;
    }

    m_texts.append(dialog->property("messageText").isValid()
                       ? dialog->property("messageText").toString()
                       : QString());
    const auto clickLabel = [&](const char* name) {
        if (auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name)))
            QTest::mouseClick(label, Qt::LeftButton);
    };
    switch (answer) {
    case Answer::Ok:
        // Ok clicks lblOK first. If the dialog is still up, it clicks lblYes, so a yes/no dialog
        // is accepted.
        clickLabel("lblOK");
        if (guard && guard->isVisible())
            clickLabel("lblYes");
        break;
    case Answer::Yes:
        clickLabel("lblYes");
        break;
    case Answer::No:
        clickLabel("lblNo");
        break;
    case Answer::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case Answer::Enter:
        QTest::keyClick(dialog, Qt::Key_Return);
        break;
    case Answer::Space:
        QTest::keyClick(dialog, Qt::Key_Space);
        break;
    }
    // An answer the dialog ignored leaves it up for the next one; answering
    // at once, nothing waits for a next one: the dialog is rejected.
    if (guard && guard->isVisible()) {
        if (m_atOnce)
            guard->reject();
        else
            guard->setProperty("answeredByTest", false);
    }
}

} // namespace gloomveil::test
