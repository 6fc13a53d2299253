#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace gloomveil {

/// The personal panel's new-message strip: the sessions that received lines
/// while another session was on show, in arrival order. The first four have
/// buttons (`cmdNewMessages(0..3)`); `lblMore` tells that more are waiting.
/// Every waiting session is kept by name, so one that waits beyond the
/// fourth takes a button as soon as one is freed.
class NewMessageStrip : public QObject {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 4;

    using QObject::QObject;

    /// The number of waiting sessions.
    int NewMessageTagCount() const { return static_cast<int>(m_waiting.size()); }

    /// Counts one waiting line for the session.
    void AddNewMessageTag(const QString& sChatFrom);

    bool buttonVisible(int k) const { return k >= 0 && k < ButtonCount && k < m_waiting.size(); }
    /// The session name button k stands for; "" for a hidden button.
    QString tag(int k) const;
    /// Count of waiting lines, a blank and the first five characters of the
    /// name ("3 ALICE"); "" for a hidden button.
    QString caption(int k) const;
    /// True while more sessions wait than there are buttons.
    bool moreVisible() const { return m_waiting.size() > ButtonCount; }

    /// Removes waiting session k, as clicking its button does; the later
    /// ones move down one place. Returns its name ("" when there is none).
    QString take(int k);
    /// Removes the session named name, when it is waiting.
    void removeNamed(const QString& name);
    void clear();

signals:
    void changed();

private:
    struct Waiting {
        QString name;
        int lines = 0;
    };
    qsizetype indexOf(const QString& name) const;

    QList<Waiting> m_waiting;
};

} // namespace gloomveil
