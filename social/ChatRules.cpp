/*
 * Pure text rules for chat traffic: splitting relayed payloads, building outgoing wire lines,
 * vetting typed slash commands, and the texts of direct-chat requests and answers. None of them
 * keep state. Only the payload parser raises errors; the rest return values.
 */
#include "ChatRules.h"

#include "Conversions.h"
#include "RaisedError.h"
#include "WireText.h"

namespace gloomveil {

ChatLine parseChatPayload(const QString& payload) {
    const qsizetype tilde = payload.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        throw RaisedError(5, QStringLiteral("Chat"), QStringLiteral("No sender in chat line"));
    // The split is at the first tilde, so "BOB~a~b" gives sender "BOB" and text "a~b".
    return {payload.left(tilde), payload.mid(tilde + 1)};
}

QString cleanChatLine(const QString& typed) {
    QString line = TrimOrEmpty(typed);
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

QString chatLineText(const QString& keyword, const QString& sender, const QString& addressee,
                     const QString& line) {
    return keyword + QLatin1Char(':') + sender + QLatin1Char('~') + addressee + QLatin1Char('@') +
           line;
}

bool isAlpha(const QString& sData) {
    if (sData.isEmpty())
        return false;
    for (const QChar c : sData) {
        const char16_t code = c.unicode();
        // Any character above 125, non-ASCII included, makes the argument fail.
        if (code != u' ' && (code < 40 || code > 125))
            return false;
    }
    return true;
}

SlashVerdict ValidCommand(const QString& sCommand, const QString& currentUserName) {
    const qsizetype blank = sCommand.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    // Everything after the first blank counts, e.g. "//CLANKICK Bob" gives "Bob".
    const QString argument = sCommand.mid(blank + 1);
    if (!isAlpha(argument))
        return {false, QStringLiteral("The command contains illegal letters.")};

    const QString upper = sCommand.toUpper();
    // Both names pass through the same upperSingleByte conversion before being compared.
    const bool isSelf = upperSingleByte(argument) == upperSingleByte(currentUserName);
    // The prefixes are tested on the uppercased line, so "//clankick" matches as well.
    if (isSelf && (upper.startsWith(QLatin1String("//CLANKICK")) ||
                   upper.startsWith(QLatin1String("//PARTYKICK"))))
        return {false, QStringLiteral("You can't kick yourself.")};
    if (isSelf && (upper.startsWith(QLatin1String("//CLANINVITE")) ||
                   upper.startsWith(QLatin1String("//PARTYINVITE"))))
        return {false, QStringLiteral("You can't invite yourself.")};
    return {true, QString()};
}

QString messageCommandText(const QString& payload) {
    QString text = payload;
    text.remove(QLatin1Char('\r'));
    const qsizetype tilde = text.indexOf(QLatin1Char('~'));
    // "X~hello" gives "hello"; only the text before the first tilde is dropped.
    return tilde < 0 ? text : text.mid(tilde + 1);
}

QString chatRequestQuestion(const QString& name) {
    // The system's wording: no blank after the name.
    return name + QStringLiteral("has requested a direct chat with you.  Do you wish to accept?");
}

QString chatRequestAnswerText(const QString& request, bool accepted) {
    return QStringLiteral("CHAT-REQUEST-ANSWER:") + request +
           (accepted ? QStringLiteral("^ACCEPTED") : QStringLiteral("^DENIED"));
}

bool chatRequestAccepted(const QString& payload) {
    const qsizetype caret = payload.indexOf(QLatin1Char('^'));
    // A missing caret or any answer other than exactly "ACCEPTED" gives false.
    return caret >= 0 && payload.mid(caret + 1) == QLatin1String("ACCEPTED");
}

} // namespace gloomveil
