/*
 * Parses the texts a client sends into typed requests: version checks, logins, chat lines, contact
 * requests, slash commands, and sign-up or update records. Each parser returns nothing when any
 * field is malformed, never a partial result. Fields are split on "~", or found by the first "~"
 * and "@". User names and passwords pass through normalisedCredential (trimmed, then
 * upperSingleByte), so later comparisons do not see surrounding blanks.
 */
#include "ClientTexts.h"
#include "WireText.h"

namespace gloomveil::server {

namespace {

/// A whole decimal number of at most nine digits, nothing else.
std::optional<int> plainNumber(const QString& text) {
    const QString t = text.trimmed();
    // At most nine digits keeps the value below 10^9, which fits in an int.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    // Signs and inner spaces are refused, so toInt cannot fail on what remains.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toInt();
}

std::optional<SignUpRecord> parseRecord(const QString& arguments, int fieldCount) {
    const QStringList f = arguments.split(QLatin1Char('~'));
    // The field count decides the kind of record: 23 for a new user with six statistics, 17 for an
    // update without them. Any other count is refused.
    if (f.size() != fieldCount)
        return std::nullopt;
    // Only the portrait and the statistics are numeric. The other fields are kept as sent, except
    // that credentials are normalised and race and class are trimmed.
    const std::optional<int> portrait = plainNumber(f.at(14));
    if (!portrait)
        return std::nullopt;
    SignUpRecord r;
    r.userName = normalisedCredential(f.at(0));
    r.forename = f.at(1);
    r.surname = f.at(2);
    r.ip = f.at(3);
    r.address = {f.at(4), f.at(5), f.at(6), f.at(7)};
    r.postCode = f.at(8);
    r.email = f.at(9);
    r.birthday = f.at(10);
    r.password = normalisedCredential(f.at(11));
    r.country = f.at(12);
    // "True" in any case sets the flag; any other text clears it.
    r.newsletter = f.at(13).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    r.portrait = *portrait;
    r.race = f.at(15).trimmed();
    r.className = f.at(16).trimmed();
    if (fieldCount == 23) {
        std::array<int, 6> s{};
        // Fields 17 to 22 fill the six Statistics values in order; one non-number refuses the
        // whole record.
        for (int i = 0; i < 6; ++i) {
            const std::optional<int> n = plainNumber(f.at(17 + i));
            if (!n)
                return std::nullopt;
            s[static_cast<size_t>(i)] = *n;
        }
        r.statistics = Statistics{s[0], s[1], s[2], s[3], s[4], s[5]};
    }
    return r;
}

} // namespace

std::optional<ClientVersion> parseVersionDigits(QStringView digits) {
    // Exactly twelve digits, four per part: "000100020003" gives 1, 2 and 3.
    if (digits.size() != 12)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return ClientVersion{digits.mid(0, 4).toInt(), digits.mid(4, 4).toInt(),
                         digits.mid(8, 4).toInt()};
}

std::optional<ClientVersion> parseDottedVersion(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    std::array<int, 3> n{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> v = plainNumber(parts.at(i));
        // Each part is capped at 9999, matching the four-digit parts: "1.2.3" gives 1, 2 and 3,
        // while "1.2.10000" is refused.
        if (!v || *v > 9999)
            return std::nullopt;
        n[static_cast<size_t>(i)] = *v;
    }
    return ClientVersion{n[0], n[1], n[2]};
}

QString keywordOf(const QString& text) {
    // The text is split at the first colon. Text without a colon is all keyword with empty
    // arguments; "PECHAT:a:b" gives PECHAT and "a:b".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon);
}

QString argumentsOf(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : text.mid(colon + 1);
}

std::optional<ClientVersion> parseVersionCheck(const QString& text) {
    if (!text.startsWith(QLatin1String("HI:~V")))
        return std::nullopt;
    // The twelve digits must follow "HI:~V" directly, from offset 5.
    return parseVersionDigits(QStringView(text).mid(5));
}

std::optional<LoginRequest> parseLogin(const QString& arguments) {
    // The password cannot hold "~" (the client refuses the separators), so
    // the first two "~" delimit user and password.
    const QStringList f = arguments.split(QLatin1Char('~'));
    // The four fields are user, password, "NoClear" or "clear" (case-sensitive), and "V" plus
    // twelve digits, as in "BOB~pw~clear~V000100020003".
    if (f.size() != 4)
        return std::nullopt;
    LoginRequest r;
    r.user = normalisedCredential(f.at(0));
    r.password = normalisedCredential(f.at(1));
    if (f.at(2) == QLatin1String("NoClear"))
        r.clearOtherSession = false;
    else if (f.at(2) == QLatin1String("clear"))
        r.clearOtherSession = true;
    else
        return std::nullopt;
    if (!f.at(3).startsWith(QLatin1Char('V')))
        return std::nullopt;
    const std::optional<ClientVersion> version = parseVersionDigits(QStringView(f.at(3)).mid(1));
    // A user that is empty after trimming is refused; an empty password is not.
    if (!version || r.user.isEmpty())
        return std::nullopt;
    r.version = *version;
    return r;
}

std::optional<ChatLine> parseChatLine(const QString& arguments) {
    const qsizetype tilde = arguments.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return std::nullopt;
    const qsizetype at = arguments.indexOf(QLatin1Char('@'), tilde + 1);
    if (at < 0)
        return std::nullopt;
    // The target runs up to the first "~", the middle field up to the next "@", and the line is
    // everything after that. "Lobby~x@hi @ all" gives Lobby, x and "hi @ all".
    return ChatLine{arguments.left(tilde), arguments.mid(tilde + 1, at - tilde - 1),
                    arguments.mid(at + 1)};
}

std::optional<ContactRequest> parseContactRequest(const QString& arguments) {
    const qsizetype at = arguments.indexOf(QLatin1Char('@'));
    if (at < 0)
        return std::nullopt;
    // The name after the first "@" must be non-blank; the part before it may be empty.
    const QString name = arguments.mid(at + 1).trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return ContactRequest{arguments.left(at).trimmed(), name};
}

std::optional<SlashCommand> parseSlashCommand(const QString& arguments) {
    const QString line = arguments.trimmed();
    if (!line.startsWith(QLatin1String("//")))
        return std::nullopt;
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // The word runs from "//" to the first space and is upper-cased, so "//clan join Bob" gives
    // CLAN with argument "join Bob". Both "//" and "// x" leave an empty word and are refused.
    const QString word = (blank < 0 ? line.mid(2) : line.mid(2, blank - 2)).toUpper();
    if (word.isEmpty())
        return std::nullopt;
    return SlashCommand{word, blank < 0 ? QString() : line.mid(blank + 1).trimmed()};
}

std::optional<SignUpRecord> parseNewUser(const QString& arguments) {
    return parseRecord(arguments, 23);
}

std::optional<SignUpRecord> parseUserUpdate(const QString& arguments) {
    return parseRecord(arguments, 17);
}

QString normalisedCredential(const QString& text) {
    return upperSingleByte(text.trimmed());
}

} // namespace gloomveil::server
