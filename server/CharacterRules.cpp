#include "CharacterRules.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace gloomveil::server {

namespace {

struct RaceBase {
    const char* name;
    Statistics base; // charm, constitution, intelligence, strength, wisdom, dexterity
};

// The client rolls each statistic from the race's base up to base + 6, the
// six together at most 6 above the base total.
const std::array<RaceBase, 6> Races{{
    {"Human", {13, 14, 13, 14, 13, 15}},
    {"Elf", {12, 14, 14, 12, 12, 16}},
    {"Dwarf", {10, 16, 12, 16, 11, 15}},
    {"Halfling", {11, 14, 15, 12, 13, 15}},
    {"Centaur", {10, 15, 11, 18, 11, 14}},
    {"Half Elf", {11, 14, 14, 13, 12, 16}},
}};

struct ClassRaces {
    const char* name;
    QStringList races; // empty: every race
};

const QList<ClassRaces>& classes() {
    static const QList<ClassRaces> list{
        {"Hunter", {}},
        {"Druid", {QStringLiteral("Human"), QStringLiteral("Half Elf")}},
        {"Necromancer",
         {QStringLiteral("Human"), QStringLiteral("Elf"), QStringLiteral("Half Elf")}},
        {"Fighter", {}},
        {"Mage", {QStringLiteral("Human"), QStringLiteral("Elf"), QStringLiteral("Half Elf")}},
        {"Paladin", {QStringLiteral("Human"), QStringLiteral("Half Elf")}},
        {"Rogue", {}},
    };
    return list;
}

std::array<int, 6> asArray(const Statistics& s) {
    return {s.charm, s.constitution, s.intelligence, s.strength, s.wisdom, s.dexterity};
}

bool isSeparator(QChar c) {
    // The fifteen characters the client never lets a player type, and "!",
    // which separates the fields of the connected-players list.
    static const QString separators = QStringLiteral("*%&$;:^#~@|`\"'!") + QChar(0xAC);
    return separators.contains(c);
}

} // namespace

std::optional<QString> userNameProblem(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("Please choose a user name.");
    if (name.size() > MaxUserNameLength)
        return QStringLiteral("A user name has at most 9 letters.");
    for (const QChar c : name)
        if (c.unicode() < 32 || c.unicode() > 126 || isSeparator(c))
            return QStringLiteral("A user name may not hold the character \"%1\".").arg(c);
    if (name == QLatin1String("LOBBY"))
        return QStringLiteral("LOBBY is the name of the lobby's chat.");
    return std::nullopt;
}

std::optional<QString> signUpProblem(const SignUpRecord& record) {
    if (const std::optional<QString> problem = userNameProblem(record.userName))
        return problem;
    if (record.password.isEmpty())
        return QStringLiteral("Please choose a password.");
    if (record.portrait < 1 || record.portrait > MaxPortrait)
        return QStringLiteral("Please choose one of the portraits.");
    const auto cls = std::find_if(classes().begin(), classes().end(), [&](const ClassRaces& c) {
        return record.className == QLatin1String(c.name);
    });
    if (cls == classes().end())
        return QStringLiteral("Please choose one of the seven classes.");
    const auto race = std::find_if(Races.begin(), Races.end(), [&](const RaceBase& r) {
        return record.race == QLatin1String(r.name);
    });
    if (race == Races.end() || (!cls->races.isEmpty() && !cls->races.contains(record.race)))
        return QStringLiteral("A %1 cannot be of that race.").arg(record.className);
    if (!record.statistics)
        return QStringLiteral("The character's statistics are missing.");
    const std::array<int, 6> rolled = asArray(*record.statistics);
    const std::array<int, 6> base = asArray(race->base);
    int above = 0;
    for (size_t i = 0; i < rolled.size(); ++i) {
        if (rolled[i] < base[i] || rolled[i] > base[i] + 6)
            return QStringLiteral("Those statistics cannot be rolled for a %1.").arg(record.race);
        above += rolled[i] - base[i];
    }
    if (above > 6)
        return QStringLiteral("Those statistics cannot be rolled for a %1.").arg(record.race);
    return std::nullopt;
}

int startingHealth(const Statistics& statistics) {
    return 50 + 5 * statistics.constitution;
}

} // namespace gloomveil::server
