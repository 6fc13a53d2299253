#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;

namespace gloomveil::test {

/// Answers modal dialogs as they come up: the game's message dialog
/// (frmMessage) and plain message boxes. Each answer is used once, in order;
/// when the list runs out, OK (or Yes) is clicked. A dialog that ignores an
/// answer gets the next one. The texts seen are kept, once per answer.
class DialogAnswerer : public QObject {
    Q_OBJECT
public:
    enum class Answer { Ok, Yes, No, Escape, Enter, Space };

    explicit DialogAnswerer(QList<Answer> answers = {}, QObject* parent = nullptr);

    /// Queues one more answer.
    void expect(Answer answer) { m_answers.append(answer); }
    /// Forgets the texts seen so far (dialogs a test does not look at).
    void clearTexts() {
        m_texts.clear();
        m_positions.clear();
    }

    /// The message texts of the dialogs answered so far, oldest first.
    const QStringList& texts() const { return m_texts; }
    /// The position (pixels) each answered dialog had when it came up.
    const QList<QPoint>& positions() const { return m_positions; }
    /// Waits until count dialogs have been answered.
    bool waitForDialogs(int count, int timeoutMs = 5000) const;

    /// Lets look see each dialog before it is answered; a dialog that look
    /// closes gets no answer.
    void lookAtEach(std::function<void(QDialog&)> look) { m_look = std::move(look); }

    /// Stops answering (dialogs stay up).
    void stop() { m_poll.stop(); }
    /// Leaves each dialog up for at least ms before answering it, so that
    /// what runs inside a modal dialog (ticks, arrivals) gets its turn.
    void setAnswerDelay(int ms) { m_answerDelayMs = ms; }
    /// Answers each dialog as soon as its own event loop runs, instead of
    /// at the next poll, and rejects a dialog the answer did not close: for
    /// runs that open thousands of dialogs and must never wait on one.
    void answerAtOnce();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();

    QList<Answer> m_answers;
    QStringList m_texts;
    QList<QPoint> m_positions;
    std::function<void(QDialog&)> m_look;
    QTimer m_poll;
    int m_answerDelayMs = 0;
    bool m_atOnce = false;
};

} // namespace gloomveil::test
