#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <compare>
#include <optional>

namespace gloomveil::server {

/// A client's program version as it writes it: three groups of four digits.
struct ClientVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    friend auto operator<=>(const ClientVersion&, const ClientVersion&) = default;
};

/// "000100090000" -> 1.9.0; nothing unless exactly twelve digits.
std::optional<ClientVersion> parseVersionDigits(QStringView digits);
/// "1.9.0" (the operator's form of a minimum version).
std::optional<ClientVersion> parseDottedVersion(const QString& text);

/// The keyword of a client text: everything before the first ":" (the whole
/// text when there is none).
QString keywordOf(const QString& text);
/// Everything after the first ":"; empty when there is none.
QString argumentsOf(const QString& text);

/// "HI:~V" followed by the version digits.
std::optional<ClientVersion> parseVersionCheck(const QString& text);

/// "LOGIN:" USER "~" PASSWORD "~NoClear~V" VERSION, or the "~clear~V" form.
struct LoginRequest {
    QString user;
    QString password;
    bool clearOtherSession = false;
    ClientVersion version;

    friend bool operator==(const LoginRequest&, const LoginRequest&) = default;
};
std::optional<LoginRequest> parseLogin(const QString& arguments);

/// A chat line's arguments: SENDER "~" TARGET "@" LINE.
struct ChatLine {
    QString sender;
    QString target;
    QString line;

    friend bool operator==(const ChatLine&, const ChatLine&) = default;
};
std::optional<ChatLine> parseChatLine(const QString& arguments);

/// ADD-CONTACT and DELETE-CONTACT arguments: OWNER "@" NAME.
struct ContactRequest {
    QString owner;
    QString name;

    friend bool operator==(const ContactRequest&, const ContactRequest&) = default;
};
std::optional<ContactRequest> parseContactRequest(const QString& arguments);

/// A slash line's arguments, "//WORD argument": the word upper-cased without
/// its slashes, and the argument trimmed.
struct SlashCommand {
    QString word;
    QString argument;

    friend bool operator==(const SlashCommand&, const SlashCommand&) = default;
};
std::optional<SlashCommand> parseSlashCommand(const QString& arguments);

/// The six statistics of a new character, in the order the sign-up sends
/// them: charm, constitution, intelligence, strength, wisdom, dexterity.
struct Statistics {
    int charm = 0, constitution = 0, intelligence = 0, strength = 0, wisdom = 0, dexterity = 0;

    friend bool operator==(const Statistics&, const Statistics&) = default;
};

/// The sign-up record (NEWUSER: 23 fields) or the details update
/// (USERUPDATE: 17 fields, no statistics).
struct SignUpRecord {
    QString userName;
    QString forename;
    QString surname;
    QString ip;
    std::array<QString, 4> address;
    QString postCode;
    QString email;
    QString birthday;
    QString password;
    QString country;
    bool newsletter = false;
    int portrait = 0;
    QString race;
    QString className;
    std::optional<Statistics> statistics;
};
/// Nothing when the field count is wrong or a number field is not a number.
std::optional<SignUpRecord> parseNewUser(const QString& arguments);
std::optional<SignUpRecord> parseUserUpdate(const QString& arguments);

/// User names and passwords as the client sends them: trimmed, upper-case.
QString normalisedCredential(const QString& text);

} // namespace gloomveil::server
