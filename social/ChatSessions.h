#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace gloomveil {

/// One personal chat session: the partner's name (or "Lobby"), a field
/// nothing uses, and the transcript with lines separated by CR (its last
/// TranscriptMaxLines lines).
struct ChatSession {
    QString name;
    QString spare;
    QString transcript;
    int lines = 1;
};

/// The personal chat sessions. Live entries 0 to count - 1 stand in the same
/// order as the items of the chat window's `cboChatWith`, which follows this
/// table through the signals.
class ChatSessions : public QObject {
    Q_OBJECT
public:
    static constexpr int Capacity = 201;
    static constexpr const char* LobbyName = "Lobby";
    static constexpr const char* LobbyTranscript = "Chatting in the lobby.....";

    using QObject::QObject;

    int ChatSessionCount() const { return m_count; }
    /// Entry index, 0 to Capacity - 1; entries beyond the live ones are blank.
    const ChatSession& at(int index) const { return m_entries.at(static_cast<size_t>(index)); }
    /// The live session names in table order.
    QStringList names() const;

    /// Index of the first entry named sWho exactly (case-sensitive) among the
    /// live entries and the next free one; -1 when none.
    int GetChatSessionNumber(const QString& sWho) const;
    /// Appends a session for sWho without checking for duplicates. Returns its
    /// index, or -1 when the table is full.
    int AddChatSession(const QString& sWho);
    /// Index of the live session (and `cboChatWith` item) named sUserName; -1.
    int ChatExists(const QString& sUserName) const;
    /// Appends a session with its opening transcript; -1 when the table is full.
    int addSession(const QString& name, const QString& transcript);
    /// Removes live session index; later sessions move down one place. The
    /// lobby (entry 0) always stays.
    void removeSession(int index);

    void setTranscript(int index, const QString& transcript);
    /// Adds CR + line to a session's transcript; its oldest lines go beyond
    /// TranscriptMaxLines.
    void appendLine(int index, const QString& line);

    /// The table as Connect leaves it: only the lobby session.
    void resetToLobby();

signals:
    void sessionAdded(int index);
    void sessionRemoved(int index);
    void sessionsReset();

private:
    std::array<ChatSession, Capacity> m_entries;
    int m_count = 0;
};

} // namespace gloomveil
