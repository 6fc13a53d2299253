#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace gloomveil {

/// The personal details kept for editing in the sign-up window.
struct PersonalDetails {
    QString forename, surname, address1, address2, address3, address4, postCode, email, birthday,
        country, newsletter;
};

/// What PLAYERDETAILS says of the logged-in player.
struct PlayerDetails {
    QString name, className, race;
    std::int32_t gold = 0;
    std::int16_t timesPlayed = 0;
    std::int32_t totalMinutes = 0;
    std::int16_t kills = 0, respawns = 0, health = 0;
    QString levelLetter;
    QString playerMode;
    PersonalDetails personal;
    std::int16_t pictureNumber = 0;
    QStringList statistics; // strength, dexterity, constitution, charm, wisdom, intelligence
    std::int32_t experience = 0;
};

/// What THISIS says of one person.
struct PersonInfo {
    QString name, className, race, leftHand, rightHand;
    std::int32_t gold = 0;
    std::int16_t timesPlayed = 0;
    std::int32_t totalMinutes = 0;
    std::int16_t kills = 0, respawns = 0, health = 0;
    QString level;
    bool notAPlayer = false;
};

/// Parses the arguments of PLAYERDETAILS (33 fields joined by "~"). Raises
/// RaisedError when a field is missing or a number field is not a number.
PlayerDetails parsePlayerDetails(const QString& arguments);

/// Parses the arguments of THISIS (14 fields joined by "~").
PersonInfo parsePersonInfo(const QString& arguments);

/// The level as a letter: 0 is "A", 1 is "B".
QString levelLetter(int level);

} // namespace gloomveil
