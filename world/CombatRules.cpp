/*
 * Holds the combat rules of the client. It checks whether an attack may be sent, builds the ATTACK
 * command, parses the server's combat arguments and words the scrolling messages. Every parser
 * cuts a field at the first tilde, not sign (U+00AC), plus or caret through splitAt, so any later
 * separators stay in the remainder. markKilledOnPage then marks a victim among the room rows
 * currently on the page.
 */
#include "CombatRules.h"

#include "Conversions.h"
#include "GameLists.h"

namespace gloomveil {

namespace {

const QChar Tilde = QLatin1Char('~');
// U+00AC separates the damage from the list of held items.
const QChar NotSign = QChar(0x00AC);

/// The text before and after the first sep; all of it before when sep is
/// missing.
std::pair<QString, QString> splitAt(const QString& text, QChar sep) {
    const qsizetype at = text.indexOf(sep);
    if (at < 0)
        return {text, QString()};
    return {text.left(at), text.mid(at + 1)};
}

} // namespace

// The checks run in this order: no target, then the player's own name compared without case, then
// a place where attacks are forbidden, then stamina. Stamina equal to the cost is already too
// little.
AttackCheck checkAttack(const QString& target, const QString& userUpper, int noAttackNumber,
                        int stamina) {
    const QString name = target.trimmed();
    if (name.isEmpty())
        return AttackCheck::NoTarget;
    if (name.toUpper() == userUpper.trimmed().toUpper())
        return AttackCheck::Self;
    if (noAttackNumber > 0)
        return AttackCheck::ForbiddenHere;
    if (stamina <= AttackStaminaCost)
        return AttackCheck::TooTired;
    return AttackCheck::Allowed;
}

// A target " Rat " with stamina 40 gives "ATTACK:Rat~40".
QString attackCommand(const QString& target, int stamina) {
    return QStringLiteral("ATTACK:") + target.trimmed() + Tilde + QString::number(stamina);
}

// "12~Rat¬sword" gives damage "12", target "Rat" and held items "sword". Only the damage is
// trimmed.
AttackResults parseAttackResults(const QString& argument) {
    const auto [damage, rest] = splitAt(argument, Tilde);
    const auto [target, held] = splitAt(rest, NotSign);
    return {damage.trimmed(), target, held};
}

Attacked parseAttacked(const QString& argument) {
    const auto [attacker, rest] = splitAt(argument, Tilde);
    Attacked attack;
    attack.attacker = attacker;
    QString damage;
    QString tail;
    // "BOB~7¬items+Sword" gives damage 7, held items "items" and weapon "Sword". "BOB~7+Sword"
    // takes the else branch and gives the same damage and weapon.
    if (rest.contains(NotSign)) {
        std::tie(damage, tail) = splitAt(rest, NotSign);
        std::tie(attack.heldItems, attack.weapon) = splitAt(tail, QLatin1Char('+'));
    } else {
        // Without a held-items list the weapon may still follow its "+".
        std::tie(damage, attack.weapon) = splitAt(rest, QLatin1Char('+'));
    }
    attack.damage = ToInteger(damage.trimmed());
    return attack;
}

QString attackedMessage(const Attacked& attack) {
    // A blank weapon is reported as bare hands.
    const QString weapon =
        attack.weapon.trimmed().isEmpty() ? QStringLiteral("Bare Hands") : attack.weapon;
    return QStringLiteral("Attacked by ") + attack.attacker + QStringLiteral(" with ") + weapon +
           QStringLiteral(" inflicting ") + QString::number(attack.damage) +
           QStringLiteral(" damage points");
}

TwoNames parseFight(const QString& argument) {
    const auto [attacker, victim] = splitAt(argument, Tilde);
    return {attacker, victim};
}

// "RAT^x~ANN" is cut at the tilde first, so the victim is the part before the caret ("RAT") and
// the killer is "ANN".
TwoNames parseKilled(const QString& argument) {
    const auto [before, killer] = splitAt(argument, Tilde);
    return {splitAt(before, QLatin1Char('^')).first, killer};
}

// "AI^3~Rat" is a non-player with picture class 3 named "Rat". "5^…" is player connection 5. A
// number that does not parse gives nothing.
std::optional<Respawn> parseRespawn(const QString& argument) {
    const auto [who, rest] = splitAt(argument, QLatin1Char('^'));
    Respawn respawn;
    bool ok = false;
    if (who.trimmed() == QLatin1String("AI")) {
        const auto [picture, name] = splitAt(rest, Tilde);
        respawn.nonPlayer = true;
        respawn.lClass = picture.trimmed().toInt(&ok);
        respawn.name = name;
    } else {
        respawn.connection = who.trimmed().toInt(&ok);
    }
    if (!ok)
        return std::nullopt;
    return respawn;
}

// Only the six rows shown from displayOffset are searched, stopping at the end of the list. A
// victim further down the list gives nothing, and a match returns its position on the page, 0 to
// 5.
std::optional<int> markKilledOnPage(GameLists& lists, const QString& victim) {
    const QString wanted = victim.toUpper();
    PeopleList& people = lists.RoomPeople;
    for (int k = 0; k < 6; ++k) {
        const int row = people.displayOffset + k;
        if (row < 0 || row >= people.count())
            break;
        PersonRecord& person = people.rows[row];
        if (person.sUserName.toUpper() == wanted) {
            person.bIsPlayerDead = QStringLiteral("True");
            return k;
        }
    }
    return std::nullopt;
}

// The damage is used as the text it was received in, so no number is reformatted.
QString inflictedMessage(const AttackResults& results) {
    return QStringLiteral("You inflicted ") + results.damage +
           QStringLiteral(" damage points to ") + results.target;
}

QString fightMessage(const TwoNames& fight) {
    return fight.first + QStringLiteral(" has attacked ") + fight.second;
}

QString killedByMessage(const TwoNames& killed) {
    return killed.first + QStringLiteral(" was killed by ") + killed.second;
}

QString killMessage(const QString& victim) {
    return QStringLiteral("You killed ") + victim;
}

QString alreadyDeadMessage(const QString& name) {
    return name + QStringLiteral(" is already dead!");
}

QString respawnedMessage(const QString& name) {
    return name + QStringLiteral(" Re-spawned!");
}

} // namespace gloomveil
