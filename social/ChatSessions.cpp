/*
 * Keeps up to Capacity personal sessions in a fixed array with a live count. Adding appends at the
 * end, removing shifts later entries down, and the lobby stays at entry 0. Every change emits a
 * signal so the chat window's list can follow the same order. Transcripts are capped through the
 * ChatTranscripts helpers.
 */
#include "ChatSessions.h"

#include "ChatTranscripts.h"

#include <algorithm>

namespace gloomveil {

QStringList ChatSessions::names() const {
    QStringList result;
    for (int i = 0; i < m_count; ++i)
        result.append(m_entries[static_cast<size_t>(i)].name);
    return result;
}

int ChatSessions::GetChatSessionNumber(const QString& sWho) const {
    // The search takes in the next free entry too; free entries are blank, so
    // only an empty name can match there. A full table has no free entry.
    const int last = std::min(m_count, Capacity - 1);
    for (int i = 0; i <= last; ++i) {
        if (m_entries[static_cast<size_t>(i)].name == sWho)
            return i;
    }
    return -1;
}

int ChatSessions::AddChatSession(const QString& sWho) {
    // The opening transcript ends in two CRs, so it counts as three lines.
    return addSession(sWho, QStringLiteral("Chat session established with ") + sWho +
                                QStringLiteral(" ......\r\r"));
}

int ChatSessions::addSession(const QString& name, const QString& transcript) {
    // A full table returns -1 and emits nothing.
    if (m_count >= Capacity)
        return -1;
    const int index = m_count;
    ChatSession& entry = m_entries[static_cast<size_t>(index)];
    entry = {name, QString(), transcript, transcriptLineCount(transcript)};
    keepLastTranscriptLines(entry.transcript, entry.lines);
    ++m_count;
    emit sessionAdded(index);
    return index;
}

void ChatSessions::removeSession(int index) {
    // Index 0, the lobby, can never be removed.
    if (index < 1 || index >= m_count)
        return;
    std::move(m_entries.begin() + index + 1, m_entries.begin() + m_count,
              m_entries.begin() + index);
    --m_count;
    // The freed last slot is blanked so the free slot GetChatSessionNumber checks stays empty.
    m_entries[static_cast<size_t>(m_count)] = ChatSession{};
    emit sessionRemoved(index);
}

int ChatSessions::ChatExists(const QString& sUserName) const {
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[static_cast<size_t>(i)].name == sUserName)
            return i;
    }
    return -1;
}

void ChatSessions::setTranscript(int index, const QString& transcript) {
    // Any index below Capacity is accepted, live or not.
    if (index < 0 || index >= Capacity)
        return;
    ChatSession& entry = m_entries[static_cast<size_t>(index)];
    entry.transcript = transcript;
    entry.lines = transcriptLineCount(transcript);
    keepLastTranscriptLines(entry.transcript, entry.lines);
}

void ChatSessions::appendLine(int index, const QString& line) {
    if (index < 0 || index >= Capacity)
        return;
    ChatSession& entry = m_entries[static_cast<size_t>(index)];
    appendTranscriptLine(entry.transcript, entry.lines, line);
}

void ChatSessions::resetToLobby() {
    m_entries.fill(ChatSession{});
    m_entries[0] = {QString::fromLatin1(LobbyName), QString(), QString::fromLatin1(LobbyTranscript),
                    1};
    m_count = 1;
    emit sessionsReset();
}

} // namespace gloomveil
