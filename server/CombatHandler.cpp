/*
 * Turns the combat commands a client sends into checked outcomes kept on the server. Each attack
 * or spell finds its caster in the world, finds the named target in the same room, applies the
 * room, mode, stamina, charge and mana rules, and computes damage from held attack and defence
 * adjusted by the timed effects in force. strike, hurt and killed then tell the attacker, the
 * victim and the room, lower health, and on death record kills, experience and events and schedule
 * a creature's return. Creature health lives in m_creatures (keyed by upper-case name), player
 * health, stamina and last cast in m_playerStates, and wards and weakenings in m_effects, which is
 * pruned by time just before it is read. enteredWorld must run before a player fights, because it
 * resets his state, and leavingWorld discards that state.
 */
#include "CombatHandler.h"

#include "ClientConnection.h"
#include "CombatStore.h"
#include "Experience.h"
#include "GameEvents.h"
#include "ServerCommands.h"
#include "ServerTexts.h"
#include "SteadyClock.h"

#include <QTimer>

#include <algorithm>

namespace gloomveil::server {

namespace {

// Where a client puts its player when he comes back to life.
constexpr Position ClientRespawnPoint{12, 8};
// A spell may come a little before its charge time: the client's clock and
// the way over the wire are not the server's.
constexpr qint64 ChargeSlackMs = 500;
// Killing a player is worth ten times his level and one.
constexpr qint64 ExperiencePerPlayerLevel = 10;

// The catalogue's spell kind numbers. castSpell compares them with entry->spellKind, and
// Effect::kind stores them: TimedSpell effects add to defence, SpecialTimedSpell effects take from
// attack.
enum SpellKindNumber { AttackSpell = 0, TimedSpell = 1, SpecialSpell = 2, SpecialTimedSpell = 3 };

// Separates the damage and name from the held-items text in ATTACK-RESULTS and ATTACKED.
const QChar NotSign = QChar(0x00AC);

} // namespace

// The re-spawn point is chosen once, here: the client's fixed point if the world can walk it,
// otherwise the world's start.
CombatHandler::CombatHandler(Needs needs, QObject* parent)
    : QObject(parent)
    , m_needs(needs)
    , m_respawnPoint(m_needs.world.isWalkable(ClientRespawnPoint) ? ClientRespawnPoint
                                                                  : m_needs.world.start()) {
    // Each creature starts at its fighter's full health, or 0 without a fighter. Names are
    // upper-cased, so two creatures whose names differ only in case share one entry, and the later
    // one replaces the earlier.
    for (const NonPlayer& n : m_needs.world.nonPlayers())
        m_creatures.insert(n.name.toUpper(), {&n, n.fighter ? n.fighter->health : 0, false});
}

CombatHandler::~CombatHandler() = default;

void CombatHandler::registerCommands(ServerCommands& commands) {
    commands.add(QStringLiteral("ATTACK"), serve(*this, &CombatHandler::attack));
    commands.add(QStringLiteral("SPELLATTACK"), serve(*this, &CombatHandler::spellAttack));
    commands.add(QStringLiteral("SPELLSPECIAL"), serve(*this, &CombatHandler::spellSpecial));
    commands.add(QStringLiteral("SPELLTIMED"), serve(*this, &CombatHandler::spellTimed));
    commands.add(QStringLiteral("SPELLSPECIALTIMED"),
                 serve(*this, &CombatHandler::spellSpecialTimed));
    commands.add(QStringLiteral("SPELLTIMEDEND"), serve(*this, &CombatHandler::spellTimedEnd));
    commands.add(QStringLiteral("SPELLSPECIALTIMEDEND"),
                 serve(*this, &CombatHandler::spellSpecialTimedEnd));
    commands.add(QStringLiteral("DIED"), serve(*this, &CombatHandler::died));
    commands.add(QStringLiteral("RESPAWN"), serve(*this, &CombatHandler::respawn));
}

// ---- what the world asks

bool CombatHandler::isCreatureDead(const QString& name) const {
    // An unknown name is reported as not dead.
    const auto it = m_creatures.constFind(name.toUpper());
    return it != m_creatures.cend() && it->dead;
}

int CombatHandler::playerHealth(const ClientConnection& connection) const {
    // value() yields a default PlayerState for an untracked name, so such a player reads as having
    // the full PlayerHealth.
    return m_playerStates.value(connection.playerName()).health;
}

void CombatHandler::setPlayerHealth(const ClientConnection& connection, int health) {
    // Connections that are not logged in are ignored. The value is clamped to 0..PlayerHealth, so
    // -5 is stored as 0.
    if (connection.isLoggedIn())
        stateOf(connection).health = std::clamp(health, 0, PlayerHealth);
}

CombatHandler::PlayerState& CombatHandler::stateOf(const ClientConnection& connection) {
    // operator[] inserts a fresh PlayerState (full health, no cast yet) when the name has none, so
    // callers may always write through the result.
    return m_playerStates[connection.playerName()];
}

void CombatHandler::notice(ClientConnection& connection, const QString& text) {
    connection.send(gameMessage(text));
}

// ---- who fights whom

std::optional<CombatHandler::Opponent> CombatHandler::opponentAt(Position at, const QString& name) {
    // Players in the room are searched before creatures, so a player wins over a creature whose
    // name matches his.
    const QString wanted = name.trimmed().toUpper();
    for (const PlayerInWorld& p : m_needs.players.playersAt(at))
        if (p.name.toUpper() == wanted)
            return Opponent{p, nullptr, p.name};
    // A creature elsewhere in the world does not count. A dead creature is still returned, so
    // callers can answer ALREADYDEAD.
    const auto it = m_creatures.find(wanted);
    if (it != m_creatures.end() && it->who->position == at)
        return Opponent{std::nullopt, &*it, it->who->name};
    return std::nullopt;
}

bool CombatHandler::mayFight(ClientConnection& connection, const PlayerInWorld& attacker,
                             const Opponent& target) {
    // The checks run in this order, and only the first that fails is told to the attacker. A
    // no-attack room forbids fighting creatures as well as players, and a player-against-player
    // fight needs mode 1 on both sides.
    const Room* room = m_needs.world.roomAt(attacker.position);
    if (room && room->noAttack) {
        notice(connection, QStringLiteral("You cannot fight here."));
        return false;
    }
    if (target.creature && !target.creature->who->fighter) {
        notice(connection, target.name + QStringLiteral(" will not fight."));
        return false;
    }
    if (target.player && attacker.mode != 1) {
        notice(connection, QStringLiteral("You are in peace mode: choose the attack mode to "
                                          "fight other players."));
        return false;
    }
    if (target.player && target.player->mode != 1) {
        notice(connection, target.name + QStringLiteral(" is in peace mode."));
        return false;
    }
    return true;
}

void CombatHandler::dropExpiredEffects() {
    // effectTotal ignores time itself, so every computation that reads effects calls this first to
    // keep finished effects out of the totals.
    const qint64 now = steadyMs();
    m_effects.removeIf([now](const Effect& e) { return e.endsAtMs <= now; });
}

int CombatHandler::effectTotal(const QString& target, int kind) const {
    // Effects on the same target and kind stack: two wards of 3 and 4 add 7 to defence.
    const QString wanted = target.toUpper();
    int total = 0;
    for (const Effect& e : m_effects)
        if (e.target == wanted && e.kind == kind)
            total += e.amount;
    return total;
}

int CombatHandler::attackOf(const Opponent& who) const {
    // A weakening can bring attack down to nothing but not below it: attack 5 under a weakening of
    // 8 gives 0.
    const int raw = who.player ? heldAttack(m_needs.players.carriedBy(*who.player->connection))
                               : who.creature->who->fighter->attack;
    return std::max(0, raw - effectTotal(who.name, SpecialTimedSpell));
}

int CombatHandler::defenceOf(const Opponent& who) const {
    // A creature without a fighter has no defence of its own. Wards add to defence with no upper
    // bound.
    const int raw = who.player ? heldDefence(m_needs.players.carriedBy(*who.player->connection))
                    : who.creature->who->fighter ? who.creature->who->fighter->defence
                                                 : 0;
    return raw + effectTotal(who.name, TimedSpell);
}

// ---- attacks

void CombatHandler::attack(ClientConnection& connection, const QString& arguments) {
    // A command from someone who is not in the world, is dead, names no parsable target or names
    // himself is dropped without a reply.
    const std::optional<PlayerInWorld> attacker = m_needs.players.inWorld(connection);
    const std::optional<QString> name = parseAttackTarget(arguments);
    if (!attacker || attacker->dead || !name || name->toUpper() == attacker->name.toUpper())
        return;
    std::optional<Opponent> target = opponentAt(attacker->position, *name);
    if (!target) {
        notice(connection, *name + QStringLiteral(" is not here."));
        return;
    }
    if (target->dead()) {
        connection.send(QStringLiteral("ALREADYDEAD:") + target->name);
        return;
    }
    // What the client claims of its stamina is not read: the server keeps
    // its own, and an attack beyond it is not made.
    if (!mayFight(connection, *attacker, *target) || !stateOf(connection).stamina.take(steadyMs()))
        return;
    dropExpiredEffects();
    // The attacker is wrapped as an Opponent so that any weakening on him lowers his attack.
    const int damage =
        blowDamage(attackOf(Opponent{attacker, nullptr, attacker->name}), defenceOf(*target));
    // The weapon name, taken from the attacker's carried items, reaches the victim in ATTACKED.
    strike(connection, *attacker, *target, damage, weaponOf(m_needs.players.carriedBy(connection)));
}

void CombatHandler::strike(ClientConnection& connection, const PlayerInWorld& attacker,
                           Opponent& target, int damage, const QString& weapon) {
    // The attacker is told the damage and the target, and bystanders get FIGHT. A player victim
    // gets ATTACKED with his own held-items text and the weapon. Only after all of this is health
    // lost.
    const QString amount = QString::number(damage);
    connection.send(QStringLiteral("ATTACK-RESULTS:") + amount + QLatin1Char('~') + target.name +
                    NotSign + m_needs.players.heldItemsText(connection));
    // Null for a creature, so only the attacker is left out of the bystanders then.
    const ClientConnection* victim = target.player ? target.player->connection : nullptr;
    const QString fight = QStringLiteral("FIGHT:") + attacker.name + QLatin1Char('~') + target.name;
    for (const PlayerInWorld& p : m_needs.players.playersAt(attacker.position))
        if (p.connection != &connection && p.connection != victim)
            p.connection->send(fight);
    if (target.player)
        target.player->connection->send(
            QStringLiteral("ATTACKED:") + attacker.name + QLatin1Char('~') + amount + NotSign +
            m_needs.players.heldItemsText(*target.player->connection) + QLatin1Char('+') + weapon);
    // A killing blow ends the exchange: a dead creature does not strike back.
    if (hurt(target, damage)) {
        killed(target, attacker.name, &connection);
        return;
    }
    // A creature that lives strikes back at whoever hit it, if he is still
    // there to be hit.
    if (target.creature && target.creature->who->fighter) {
        if (const std::optional<PlayerInWorld> still = m_needs.players.inWorld(connection);
            still && !still->dead && still->position == target.creature->who->position)
            strikeBack(*target.creature, *still);
    }
}

// Uses the same damage formula with the roles swapped. A player it kills is passed to killed with
// no killer connection, so no kill count, experience or event is recorded for it.
void CombatHandler::strikeBack(Creature& creature, const PlayerInWorld& victim) {
    const Opponent attacker{std::nullopt, &creature, creature.who->name};
    const Opponent target{victim, nullptr, victim.name};
    const int damage = blowDamage(attackOf(attacker), defenceOf(target));
    victim.connection->send(QStringLiteral("ATTACKED:") + attacker.name + QLatin1Char('~') +
                            QString::number(damage) + NotSign +
                            m_needs.players.heldItemsText(*victim.connection) + QLatin1Char('+') +
                            creature.who->fighter->weapon);
    const QString fight = QStringLiteral("FIGHT:") + attacker.name + QLatin1Char('~') + victim.name;
    for (const PlayerInWorld& p : m_needs.players.playersAt(victim.position))
        if (p.connection != victim.connection)
            p.connection->send(fight);
    if (hurt(target, damage))
        killed(target, attacker.name, nullptr);
}

// Health never goes below zero. True only when this blow brings it to zero.
bool CombatHandler::hurt(const Opponent& victim, int damage) {
    if (victim.creature) {
        victim.creature->health = std::max(0, victim.creature->health - damage);
        return victim.creature->health == 0;
    }
    // He may have left the world while he was being told.
    if (!m_needs.players.inWorld(*victim.player->connection))
        return false;
    // stateOf creates a full-health entry if none exists, so an untracked player loses from
    // PlayerHealth.
    PlayerState& state = stateOf(*victim.player->connection);
    state.health = std::max(0, state.health - damage);
    return state.health == 0;
}

void CombatHandler::killed(const Opponent& victim, const QString& killer,
                           ClientConnection* killerConnection) {
    const QString victimKey = victim.name.toUpper();
    // Every effect on the victim goes, whoever cast it.
    m_effects.removeIf([&](const Effect& e) { return e.target == victimKey; });
    Position at;
    // Stays "0" for a creature. A player's number is his connection's.
    QString number = QStringLiteral("0");
    qint64 experience = 0;
    if (victim.creature) {
        Creature& creature = *victim.creature;
        creature.dead = true;
        creature.health = 0;
        at = creature.who->position;
        experience = creature.who->fighter->experience;
        // The lambda holds the name rather than the Creature, and the timer is bound to this, so
        // it does not fire after the handler is gone. A respawn time of 0 brings the creature back
        // on the next pass of the event loop.
        QTimer::singleShot(creature.who->fighter->respawnSeconds * 1000, this,
                           [this, victimKey] { creatureReturns(victimKey); });
    } else {
        ClientConnection& dead = *victim.player->connection;
        m_needs.players.setDead(dead, true);
        at = victim.player->position;
        number = QString::number(dead.number());
        // A level 4 player is worth 10 * 5 = 50.
        experience = ExperiencePerPlayerLevel * (victim.player->level + 1);
    }
    // Everyone in the room, the victim too: his client may not have counted
    // his health down to nothing itself.
    const QString text = QStringLiteral("KILLED:") + victim.name + QLatin1Char('^') + number +
                         QLatin1Char('~') + killer;
    for (const PlayerInWorld& p : m_needs.players.playersAt(at))
        p.connection->send(text);
    // Nothing is recorded when a creature killed, or when the killer has left the world since.
    if (!killerConnection || !m_needs.players.inWorld(*killerConnection))
        return;
    // KILLSTATS is sent only when the store counted the kill.
    if (const std::optional<CombatStore::KillStats> stats =
            m_needs.store.addKill(killerConnection->playerName()))
        killerConnection->send(
            QStringLiteral("KILLSTATS:%1~%2").arg(stats->kills).arg(stats->respawns));
    m_needs.experience.award(*killerConnection, experience);
    if (victim.creature)
        m_needs.events.creatureKilled(*killerConnection, victim.creature->who->name);
}

void CombatHandler::creatureReturns(const QString& key) {
    const auto it = m_creatures.find(key);
    // Unknown keys and creatures that are already alive are ignored. Otherwise health is restored
    // to the fighter's full value and the room is told.
    if (it == m_creatures.end() || !it->dead)
        return;
    it->dead = false;
    it->health = it->who->fighter ? it->who->fighter->health : 0;
    const QString text = QStringLiteral("RESPAWN:AI^") + QString::number(it->who->portrait) +
                         QLatin1Char('~') + it->who->name;
    for (const PlayerInWorld& p : m_needs.players.playersAt(it->who->position))
        p.connection->send(text);
}

// ---- spells

const CatalogueEntry* CombatHandler::carriedSpell(const ClientConnection& connection,
                                                  const QString& identifier,
                                                  CarriedItem* item) const {
    // The first carried SPELLS item with the identifier decides the result. If its picture has no
    // catalogue entry, the result is null and later items are not tried. item must not be null,
    // and it receives a copy of the match.
    for (const CarriedItem& c : m_needs.players.carriedBy(connection)) {
        if (c.identifier != identifier || c.kind.type != QLatin1String("SPELLS"))
            continue;
        const auto entry = m_needs.world.catalogue().constFind(c.kind.picture);
        if (entry == m_needs.world.catalogue().cend())
            return nullptr;
        *item = c;
        return &*entry;
    }
    return nullptr;
}

void CombatHandler::spellAttack(ClientConnection& connection, const QString& arguments) {
    castSpell(connection, arguments, AttackSpell);
}

void CombatHandler::spellSpecial(ClientConnection& connection, const QString& arguments) {
    castSpell(connection, arguments, SpecialSpell);
}

void CombatHandler::spellTimed(ClientConnection& connection, const QString& arguments) {
    castSpell(connection, arguments, TimedSpell);
}

void CombatHandler::spellSpecialTimed(ClientConnection& connection, const QString& arguments) {
    castSpell(connection, arguments, SpecialTimedSpell);
}

void CombatHandler::castSpell(ClientConnection& connection, const QString& arguments, int kind) {
    const std::optional<PlayerInWorld> caster = m_needs.players.inWorld(connection);
    const std::optional<SpellRequest> request = parseSpellRequest(arguments);
    if (!caster || caster->dead || !request)
        return;
    CarriedItem item;
    const CatalogueEntry* entry = carriedSpell(connection, request->identifier, &item);
    // The command must match the spell's own kind, so SPELLATTACK naming a ward spell is refused.
    if (!entry || entry->spellKind != kind) {
        notice(connection, QStringLiteral("You have no such spell."));
        return;
    }
    const qint64 now = steadyMs();
    const qint64 last = stateOf(connection).lastCastMs;
    // One last-cast time per player covers all of his spells, checked against the new spell's
    // charge. With a 3 s charge, a cast 2600 ms after the last one passes (3000 - 500 = 2500). A
    // player who has not cast yet (-1) always passes.
    if (last >= 0 && now - last < qint64{entry->chargeSeconds} * 1000 - ChargeSlackMs) {
        notice(connection, QStringLiteral("Your spell was not charged."));
        return;
    }
    const bool atHimself = request->target.toUpper() == caster->name.toUpper();
    std::optional<Opponent> target = atHimself
                                         ? std::optional<Opponent>({caster, nullptr, caster->name})
                                         : opponentAt(caster->position, request->target);
    if (!target) {
        notice(connection, request->target + QStringLiteral(" is not here."));
        return;
    }
    if (target->dead()) {
        connection.send(QStringLiteral("ALREADYDEAD:") + target->name);
        return;
    }
    // Hostile spells may not target the caster and must pass mayFight. Helpful ones skip mayFight,
    // so they work in no-attack rooms and on players in peace mode.
    const bool hostile = kind == AttackSpell || kind == SpecialTimedSpell;
    if (hostile && (atHimself || !mayFight(connection, *caster, *target)))
        return;
    // Mana is spent only once every other check has passed, and the charge clock starts only after
    // the mana is spent, so a refused cast costs nothing.
    if (!m_needs.players.spendMana(connection, entry->manaCost)) {
        notice(connection, QStringLiteral("You have not enough mana for that spell."));
        return;
    }
    stateOf(connection).lastCastMs = now;
    dropExpiredEffects();
    // Power comes from the carried item's own power and level, not from the catalogue entry.
    const int power = spellPower(item.power, item.kind.level);
    const QString description = item.kind.description.trimmed();
    switch (kind) {
    case AttackSpell:
        // The spell's description stands in as the weapon. A creature that survives strikes back,
        // as it does after an ATTACK.
        strike(connection, *caster, *target, power, entry->kind.description);
        return;
    case SpecialSpell:
        // Healing is capped at full health. With a cap of 100, a player at 90 healed by 25 gains
        // 10, and HEALTH reports only that 10. A player already at full is told nothing.
        if (target->creature) {
            target->creature->health = std::min(
                target->creature->who->fighter ? target->creature->who->fighter->health : 0,
                target->creature->health + power);
        } else {
            PlayerState& state = stateOf(*target->player->connection);
            const int added = std::min(PlayerHealth - state.health, power);
            state.health += added;
            if (added > 0)
                target->player->connection->send(QStringLiteral("HEALTH:") +
                                                 QString::number(added));
        }
        return;
    default:
        // The list is held at MaxTimedEffects by dropping the oldest. An effect lasts its duration
        // plus the grace: a 10 s spell ends at now + 15000 ms unless its end command comes.
        if (m_effects.size() >= MaxTimedEffects)
            m_effects.removeFirst();
        m_effects.append({caster->name, target->name.toUpper(), kind, power,
                          now + qint64{entry->durationSeconds} * 1000 + TimedSpellGraceMs,
                          request->identifier, description});
        // The target is told only when the spell was cast on another player.
        if (target->player && !atHimself)
            notice(*target->player->connection, caster->name + QStringLiteral(" has cast ") +
                                                    entry->kind.description +
                                                    QStringLiteral(" on you."));
        return;
    }
}

void CombatHandler::spellTimedEnd(ClientConnection& connection, const QString& arguments) {
    endTimedSpell(connection, arguments, TimedSpell);
}

void CombatHandler::spellSpecialTimedEnd(ClientConnection& connection, const QString& arguments) {
    endTimedSpell(connection, arguments, SpecialTimedSpell);
}

void CombatHandler::endTimedSpell(ClientConnection& connection, const QString& arguments,
                                  int kind) {
    if (!connection.isLoggedIn())
        return;
    const QString caster = connection.playerName();
    // The target is the first "~" field, and the key is everything after the first "~". Timed
    // spells match on the identifier, special timed spells on the description, which was stored
    // trimmed.
    const QString target = arguments.section(QLatin1Char('~'), 0, 0).trimmed().toUpper();
    const QString key = arguments.section(QLatin1Char('~'), 1).trimmed();
    // Only his own spell ends: what another cast is not his to end.
    m_effects.removeIf([&](const Effect& e) {
        return e.caster == caster && e.target == target && e.kind == kind &&
               (kind == TimedSpell ? e.identifier == key : e.description == key);
    });
}

// ---- death and re-spawn

void CombatHandler::died(ClientConnection&) {
    // The server has decided his death already (and told him with KILLED);
    // a living player who says he is dead is not believed.
}

void CombatHandler::respawn(ClientConnection& connection) {
    const std::optional<PlayerInWorld> player = m_needs.players.inWorld(connection);
    if (!player)
        return;
    // Only a dead player can re-spawn.
    if (!player->dead) {
        // His client has moved him to the re-spawn point by itself: it is
        // told where he really is.
        m_needs.players.tellWhereHeIs(connection);
        return;
    }
    const QString key = player->name.toUpper();
    // Effects are cleared and health restored before the store is asked, so both hold even if the
    // store fails below.
    m_effects.removeIf([&](const Effect& e) { return e.target == key; });
    stateOf(connection).health = PlayerHealth;
    const std::optional<CombatStore::KillStats> stats =
        m_needs.store.respawn(player->name, m_respawnPoint);
    if (!stats) {
        // The store could not move him: he lives on where he fell.
        m_needs.players.setDead(connection, false);
        m_needs.players.tellWhereHeIs(connection);
        return;
    }
    // The player stands at the re-spawn point only after the store has moved him and counted the
    // re-spawn.
    m_needs.players.respawned(
        connection, m_respawnPoint,
        QStringLiteral("RESPAWN:%1^%2").arg(connection.number()).arg(stats->respawns));
    connection.send(QStringLiteral("KILLSTATS:%1~%2").arg(stats->kills).arg(stats->respawns));
}

void CombatHandler::enteredWorld(ClientConnection& connection) {
    // A new game screen starts with a whole health bar and no counts.
    stateOf(connection) = PlayerState{};
    // A player with no stored row is told zero counts.
    const CombatStore::KillStats stats = m_needs.store.killStats(connection.playerName());
    connection.send(QStringLiteral("KILLSTATS:%1~%2").arg(stats.kills).arg(stats.respawns));
}

void CombatHandler::leavingWorld(ClientConnection& connection) {
    const std::optional<PlayerInWorld> player = m_needs.players.inWorld(connection);
    if (!player)
        return;
    // Only a dead player is re-spawned in the store. The store's result is not checked, and his
    // effects and state are dropped either way.
    if (player->dead)
        m_needs.store.respawn(player->name, m_respawnPoint);
    const QString key = player->name.toUpper();
    m_effects.removeIf([&](const Effect& e) { return e.target == key; });
    m_playerStates.remove(player->name);
}

} // namespace gloomveil::server
