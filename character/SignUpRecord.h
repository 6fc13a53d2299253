#pragma once

#include "StatisticsRoll.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace gloomveil {

/// What the sign-up window sends: the personal details, the portrait, the
/// character and (for a new account) the statistics as shown.
struct SignUpRecord {
    QString userName;
    QString forename;
    QString surname;
    QString ip; // the local address of the client's socket
    std::array<QString, 4> address;
    QString postCode;
    QString email;
    QString birthday; // already in its short form
    QString password;
    QString country;
    bool newsletter = true;
    int portrait = 1; // sent as iClass
    QString race;
    QString classType;
    std::array<QString, StatisticCount> statistics; // indexed by Statistic
};

/// The 17 fields both lines share, in their binding order: the user name and
/// password trimmed and upper-cased, everything else as typed, less any
/// character the protocol uses as a separator (only the e-mail keeps "@").
QStringList sharedSignUpFields(const SignUpRecord& record);

/// "NEWUSER:" and the 23 fields joined by "~", then "#".
QString newUserLine(const SignUpRecord& record);

/// "USERUPDATE:" and the first 17 fields joined by "~", then "#".
QString userUpdateLine(const SignUpRecord& record);

/// The short date form both the picker and the wire use ("01/01/1980").
QString birthdayText(const QDate& date);
inline const char* const BirthdayFormat = "dd/MM/yyyy";

/// A birthday as PLAYERDETAILS keeps it: day/month/year (one or two digits
/// for day and month) or ISO; an invalid date when it is neither.
QDate birthdayFromText(const QString& text);

/// The countries of the sign-up list, sorted; some end in a blank, which is
/// part of the entry and is sent.
const QStringList& signUpCountries();
/// The country the list starts on.
QString defaultCountry();

} // namespace gloomveil
