#pragma once

#include "ClientTexts.h"

#include <QString>

#include <array>

namespace gloomveil::server {

/// One player's account as the store keeps it (the password hash stays in
/// the store).
struct Account {
    QString name;
    QString forename, surname;
    std::array<QString, 4> address;
    QString postCode, email, birthday, country;
    bool newsletter = true;
    int portrait = 1;
    QString className, race;
    Statistics statistics;
    qint64 gold = 0;
    int level = 0;
    qint64 experience = 0;
    int health = 0;
    int kills = 0;
    int respawns = 0;
    int timesPlayed = 0;
    qint64 minutesPlayed = 0;
};

/// One entry of a player's contact list as the client shows it.
struct ContactEntry {
    QString name;
    int portrait = 0;
    bool online = false;

    friend bool operator==(const ContactEntry&, const ContactEntry&) = default;
};

} // namespace gloomveil::server
