/*
 * Builds the NEWUSER and USERUPDATE lines from a SignUpRecord, converts birthdays to and from
 * text, and supplies the country list. Both lines start from the same 17 shared fields, each
 * passed through wireField, and NEWUSER appends six statistics. The user name and password first
 * go through shout, which trims and upper-cases them. Fields are joined with "~" after the keyword
 * and the line is closed with "#". Because each field is cleaned, the separator count, and with it
 * every field's position, stays fixed.
 */
#include "SignUpRecord.h"

#include "Conversions.h"
#include "WireText.h"

namespace gloomveil {

namespace {

// Text typed into the window is filtered as it is typed; details that came
// from the server are not, so every field is cleaned here as well: a
// separator inside a field would shift the fields or end the line early.
QString wireField(const QString& text, bool allowAt = false) {
    // The result is never longer than the input, so reserving the input's size is enough.
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Characters outside the single-byte range are dropped before IsAllowedChar is asked. For
        // example, a character with code 0x20AC never reaches the line.
        if (code > 0xFF)
            continue;
        // allowAt only adds "@" to what IsAllowedChar already accepts.
        if (IsAllowedChar(code) || (allowAt && code == u'@'))
            clean.append(c);
    }
    return clean;
}

QString shout(const QString& text) {
    // Cleaning comes last, so whatever the upper-casing produces is filtered as well.
    return wireField(upperSingleByte(TrimOrEmpty(text)));
}

QString joined(const QString& keyword, const QStringList& fields) {
    // The keyword is followed directly by the first field. For example, "USERUPDATE:" with fields
    // a, empty and b gives "USERUPDATE:a~~b#", and an empty field still holds its place.
    return keyword + fields.join(QLatin1Char('~')) + QLatin1Char('#');
}

} // namespace

QStringList sharedSignUpFields(const SignUpRecord& r) {
    // The password is trimmed and upper-cased like the user name. The newsletter flag goes as
    // "True" or "False", and the portrait goes as a number.
    return {shout(r.userName),
            wireField(r.forename),
            wireField(r.surname),
            wireField(r.ip),
            wireField(r.address[0]),
            wireField(r.address[1]),
            wireField(r.address[2]),
            wireField(r.address[3]),
            wireField(r.postCode),
            wireField(r.email, true),
            wireField(r.birthday),
            shout(r.password),
            wireField(r.country),
            r.newsletter ? QStringLiteral("True") : QStringLiteral("False"),
            QString::number(r.portrait),
            wireField(r.race),
            wireField(r.classType)};
}

QString newUserLine(const SignUpRecord& r) {
    QStringList fields = sharedSignUpFields(r);
    // The statistics are sent in the order written here, each read from its own index in the
    // record, so the record's order does not decide the wire order. This brings the total to 17 +
    // 6 = 23 fields.
    for (Statistic s : {Statistic::Charm, Statistic::Constitution, Statistic::Intelligence,
                        Statistic::Strength, Statistic::Wisdom, Statistic::Dexterity})
        fields.append(wireField(r.statistics[static_cast<size_t>(s)]));
    return joined(QStringLiteral("NEWUSER:"), fields);
}

QString userUpdateLine(const SignUpRecord& r) {
    // An update carries no statistics.
    return joined(QStringLiteral("USERUPDATE:"), sharedSignUpFields(r));
}

QString birthdayText(const QDate& date) {
    // For example, 1 January 1980 gives "01/01/1980". An invalid date gives an empty string.
    return date.toString(QLatin1String(BirthdayFormat));
}

QDate birthdayFromText(const QString& text) {
    const QString trimmed = TrimOrEmpty(text);
    // The day/month form is tried first and also accepts two digits, so both "5/3/1980" and
    // "05/03/1980" give 5 March. "1980-03-05" fails that form and is read as ISO. Empty or other
    // text gives an invalid date.
    for (const char* format : {"d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(trimmed, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

const QStringList& signUpCountries() {
    // Built once, on the first call, and shared afterwards. Trailing blanks in the entries are
    // kept.
    static const QStringList countries{QStringLiteral("Afghanistan "),
                                       QStringLiteral("Alaska"),
                                       QStringLiteral("Antigua and Barbuda"),
                                       QStringLiteral("Argentina "),
                                       QStringLiteral("Australia"),
                                       QStringLiteral("Bahamas"),
                                       QStringLiteral("Barbados"),
                                       QStringLiteral("Belgium "),
                                       QStringLiteral("Brazil "),
                                       QStringLiteral("Canada"),
                                       QStringLiteral("Cayman Islands"),
                                       QStringLiteral("Chile"),
                                       QStringLiteral("China"),
                                       QStringLiteral("Colombia"),
                                       QStringLiteral("Cyprus "),
                                       QStringLiteral("Denmark"),
                                       QStringLiteral("Egypt"),
                                       QStringLiteral("Fiji"),
                                       QStringLiteral("Finland"),
                                       QStringLiteral("France"),
                                       QStringLiteral("Germany"),
                                       QStringLiteral("Gibraltar"),
                                       QStringLiteral("Greece"),
                                       QStringLiteral("Hawaii"),
                                       QStringLiteral("Hong Kong "),
                                       QStringLiteral("Hungary"),
                                       QStringLiteral("Ireland"),
                                       QStringLiteral("Israel"),
                                       QStringLiteral("Italy "),
                                       QStringLiteral("Japan"),
                                       QStringLiteral("Korea"),
                                       QStringLiteral("Luxembourg "),
                                       QStringLiteral("Mexico"),
                                       QStringLiteral("Netherlands"),
                                       QStringLiteral("New Zealand "),
                                       QStringLiteral("Norway "),
                                       QStringLiteral("Puerto Rico "),
                                       QStringLiteral("Romania "),
                                       QStringLiteral("Russia"),
                                       QStringLiteral("South Africa "),
                                       QStringLiteral("Spain"),
                                       QStringLiteral("Sweden"),
                                       QStringLiteral("Switzerland "),
                                       QStringLiteral("Thailand"),
                                       QStringLiteral("Tunisia "),
                                       QStringLiteral("Turkey"),
                                       QStringLiteral("United Kingdom"),
                                       QStringLiteral("United States"),
                                       QStringLiteral("Uruguay"),
                                       QStringLiteral("Yugoslavia")};
    return countries;
}

QString defaultCountry() {
    // Matches a list entry exactly, including its lack of a trailing blank, so setting it as the
    // combo's current text selects that entry.
    return QStringLiteral("United Kingdom");
}

} // namespace gloomveil
