/*
 * Reads one operator console line into an OperatorCommand. The first word, lower-cased, picks the
 * kind, and the trimmed remainder is its argument. Commands without arguments refuse any
 * remainder, and the message commands need a non-empty text without '#' that isSingleByteText
 * accepts. Each refusal becomes an Invalid command whose problem text is shown to the operator,
 * and operatorHelp lists the accepted forms.
 */
#include "OperatorCommands.h"

#include "ClientTexts.h"
#include "WireText.h"

namespace gloomveil::server {

namespace {

OperatorCommand invalid(const QString& problem) {
    return {OperatorCommand::Kind::Invalid, QString(), problem};
}

OperatorCommand withText(OperatorCommand::Kind kind, const QString& word, const QString& text) {
    if (text.isEmpty())
        return invalid(word + QStringLiteral(" needs a text"));
    // '#' is refused because it would cut the command in two at the client.
    if (text.contains(QLatin1Char('#')) || !isSingleByteText(text))
        return invalid(QStringLiteral("the text may not hold \"#\" or characters outside Latin-1"));
    return {kind, text, QString()};
}

} // namespace

OperatorCommand parseOperatorCommand(const QString& line) {
    const QString trimmed = line.trimmed();
    // A blank or all-whitespace line is the Empty command, which the console answers with nothing.
    if (trimmed.isEmpty())
        return {};
    // Only the first space splits: for "msg  hello world", word is "msg" and rest is "hello world"
    // after trimming, so the text keeps its inner spaces.
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QString word = (blank < 0 ? trimmed : trimmed.left(blank)).toLower();
    const QString rest = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    using Kind = OperatorCommand::Kind;
    // Shared by the four commands that take nothing: "warn now" becomes Invalid with "warn takes
    // nothing after it".
    const auto bare = [&](Kind kind) {
        return rest.isEmpty() ? OperatorCommand{kind, QString(), QString()}
                              : invalid(word + QStringLiteral(" takes nothing after it"));
    };
    if (word == QLatin1String("warn"))
        return bare(Kind::Warn);
    if (word == QLatin1String("shutdown"))
        return bare(Kind::Shutdown);
    if (word == QLatin1String("players"))
        return bare(Kind::Players);
    if (word == QLatin1String("help"))
        return bare(Kind::Help);
    if (word == QLatin1String("update")) {
        // A bare "update" means on. The on/off word is matched without regard to case, so "update
        // OFF" also works, and any other word is Invalid.
        if (rest.isEmpty() || rest.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
            return {Kind::UpdateOn, QString(), QString()};
        if (rest.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
            return {Kind::UpdateOff, QString(), QString()};
        return invalid(QStringLiteral("update takes on or off"));
    }
    if (word == QLatin1String("boot")) {
        if (rest.isEmpty())
            return invalid(QStringLiteral("boot needs a player's name"));
        // The name is normalised with normalisedCredential rather than kept as typed.
        return {Kind::Boot, normalisedCredential(rest), QString()};
    }
    if (word == QLatin1String("msgbox"))
        return withText(Kind::MsgBox, word, rest);
    if (word == QLatin1String("msg"))
        return withText(Kind::Msg, word, rest);
    if (word == QLatin1String("mainmsg"))
        return withText(Kind::MainMsg, word, rest);
    // The word in this message is already lower-cased.
    return invalid(QStringLiteral("unknown command ") + word + QStringLiteral(" (try help)"));
}

QString operatorHelp() {
    return QStringLiteral(
        "warn            tell everyone the server shuts down soon\n"
        "shutdown        tell everyone the server shuts down now, then stop\n"
        "update [on|off] tell everyone an update is in progress and hold logins back\n"
        "boot NAME       boot a player\n"
        "msgbox TEXT     show a message box to everyone\n"
        "mainmsg TEXT    add a line to everyone's lobby list\n"
        "msg TEXT        add a line to everyone's game message log\n"
        "players         list the players online\n");
}

} // namespace gloomveil::server
