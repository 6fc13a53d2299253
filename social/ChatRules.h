#pragma once

#include <QString>

namespace gloomveil {

/// A chat line as the server relays it: "sender~text".
struct ChatLine {
    QString sender;
    QString text;

    /// The line as the transcripts show it: sender + " - " + text.
    QString display() const { return sender + QStringLiteral(" - ") + text; }
};

/// Splits a chat payload at its first "~". A payload without one names no
/// sender and raises an error, which the dispatcher reports and drops.
ChatLine parseChatPayload(const QString& payload);

/// A typed line as it goes out: trimmed of blanks, every CR and LF removed.
QString cleanChatLine(const QString& typed);

/// "PECHAT:", "CLCHAT:" or "PACHAT:" + sender + "~" + addressee + "@" + line.
QString chatLineText(const QString& keyword, const QString& sender, const QString& addressee,
                     const QString& line);

/// True when data is not empty and every character is a blank or has a code
/// from 40 to 125.
bool isAlpha(const QString& sData);

/// The verdict on a slash line: whether it may be sent, and the refusal the
/// player is shown (empty when there is nothing to say).
struct SlashVerdict {
    bool valid = false;
    QString refusal;
};

/// Checks a typed "//" line before it goes to the server: it needs an
/// argument of plain letters, and nobody kicks or invites himself.
SlashVerdict ValidCommand(const QString& sCommand, const QString& currentUserName);

/// The text of a MESSAGE payload: CRs removed, what follows the first "~"
/// (all of it when there is none).
QString messageCommandText(const QString& payload);

/// The direct-chat question for the requesting player's name.
QString chatRequestQuestion(const QString& name);
/// "CHAT-REQUEST-ANSWER:" + request + "^ACCEPTED" or "^DENIED".
QString chatRequestAnswerText(const QString& request, bool accepted);
/// True when a CHAT-REQUEST-ANSWER payload's answer (after its first "^")
/// is "ACCEPTED".
bool chatRequestAccepted(const QString& payload);

} // namespace gloomveil
