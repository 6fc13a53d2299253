#pragma once

#include <QString>

namespace gloomveil {

/// Who the next personal line goes to: the partner chosen from the chat
/// window's list or typed into it. Arriving traffic (a new sender, a contact
/// logging in) adds sessions but never changes it; only the player and the
/// program's own choices (the login, Chat With, a waiting session) do.
class ChatPartner {
public:
    /// The partner typed or chosen; "" before either.
    const QString& name() const { return m_name; }
    /// The session whose transcript the personal panel shows; "" for none.
    const QString& shownSession() const { return m_shown; }
    /// True while a name is being typed that is not the session shown.
    bool isTyped() const { return m_name != m_shown; }

    void type(const QString& name) { m_name = name; }
    void choose(const QString& session) {
        m_name = session;
        m_shown = session;
    }
    void clear() {
        m_name.clear();
        m_shown.clear();
    }

private:
    QString m_name;
    QString m_shown;
};

} // namespace gloomveil
