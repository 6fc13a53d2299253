/*
 * Checks the user name and sign-up fields a client sends before an account and character are
 * created, and works out a new character's starting health. signUpProblem runs userNameProblem
 * first and then its own checks in a fixed order. Each check returns only the first problem found,
 * as text for the player. Class, race and roll checks rely on the lookup tables in
 * CharacterTables.
 */
#include "CharacterRules.h"

#include "CharacterTables.h"

namespace gloomveil::server {

namespace {

// The statistics in the rules' order (strength, dexterity, constitution,
// intelligence, wisdom, charm).
StatisticValues inRulesOrder(const Statistics& s) {
    // Brace order must match StatisticValues, which canBeRolled reads by position.
    return {s.strength, s.dexterity, s.constitution, s.intelligence, s.wisdom, s.charm};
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
    // Only printable ASCII from 32 to 126 passes, minus the separators; the first bad character is
    // quoted in the message.
    for (const QChar c : name)
        if (c.unicode() < 32 || c.unicode() > 126 || isSeparator(c))
            return QStringLiteral("A user name may not hold the character \"%1\".").arg(c);
    // The comparison is exact and case-sensitive; a name from parseRecord has already passed
    // through normalisedCredential.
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
    const int classIndex = classIndexOfName(record.className);
    if (classIndex < 0)
        return QStringLiteral("Please choose one of the seven classes.");
    // Which races are allowed depends on the class, so the class is resolved before the race is
    // judged.
    const int raceIndex = raceIndexOfLabel(record.race);
    if (!classOffersRace(classIndex, raceIndex))
        return QStringLiteral("A %1 cannot be of that race.").arg(record.className);
    // Records parsed from 17 fields carry no statistics and stop at this check.
    if (!record.statistics)
        return QStringLiteral("The character's statistics are missing.");
    // The statistics are put into the rules' order before the roll-table check.
    if (!canBeRolled(raceIndex, inRulesOrder(*record.statistics)))
        return QStringLiteral("Those statistics cannot be rolled for a %1.").arg(record.race);
    return std::nullopt;
}

int startingHealth(const Statistics& statistics) {
    // Constitution 10 gives 50 + 5 × 10 = 100.
    return 50 + 5 * statistics.constitution;
}

} // namespace gloomveil::server
