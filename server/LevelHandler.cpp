/*
 * Connects the level rules to the client. stat() turns a STAT: command into one LevelStore::spend.
 * tellLevels() joins the world's standing, the account and the stored level into one PLAYER-LEVELS
 * line. experienceChanged() maps a new experience total through the LevelTable and sends a LUP per
 * level gained, once the store has raised the level. The optional functions in Needs are tested
 * before each call, falling back to nothing, zero gold in the bank or the account's health.
 */
#include "LevelHandler.h"

#include "AccountStore.h"
#include "CharacterTables.h"
#include "ClientConnection.h"
#include "LevelTable.h"
#include "ServerCommands.h"
#include "ServerParts.h"

#include <cstdio>

namespace gloomveil::server {

namespace {

// The world keeps no hunger: every player is as fed as the bar shows.
constexpr int WellFed = 100;

} // namespace

LevelHandler::LevelHandler(Needs needs)
    : m_needs(std::move(needs)) {}

void LevelHandler::registerCommands(ServerCommands& commands) {
    commands.add(QStringLiteral("STAT"), serve(*this, &LevelHandler::stat));
}

void LevelHandler::stat(ClientConnection& connection, const QString& arguments) {
    // Only a player the world holds may spend a point; without an inWorld function nobody can.
    if (!m_needs.inWorld || !m_needs.inWorld(connection))
        return;
    const std::optional<LevelStore::Stat> which = LevelStore::statOfCommand(arguments);
    if (!which)
        return;
    // A refusal is not answered: the protocol has no word for it, and the
    // player's next visit shows what the store holds.
    const LevelStore::Spend spent =
        m_needs.store.spend(connection.playerName(), *which, HighestStatistic);
    // Only Failed, a store error, is logged. NoPoints and AtMost fall under the unanswered refusal
    // above.
    if (spent == LevelStore::Spend::Failed)
        std::fprintf(stderr, "%s: a statistic point could not be stored\n",
                     qPrintable(connection.playerName()));
}

void LevelHandler::tellLevels(ClientConnection& connection) {
    const QString& name = connection.playerName();
    const std::optional<WorldHandler::Standing> world = m_needs.inWorld ? m_needs.inWorld(connection)
                                                         : std::nullopt;
    const std::optional<Account> account = m_needs.parts.store.find(name);
    const std::optional<LevelState> level = m_needs.store.find(name);
    // All three must exist: a player outside the world, or without an account or a level, gets no
    // line.
    if (!world || !account || !level)
        return;
    const LevelTable& levels = m_needs.levels;
    // gold~level~bank~mode~experience~nutrition~health~mana@start@next@most mana@refill
    connection.send(QStringLiteral("PLAYER-LEVELS:%1~%2~%3~%4~%5~%6~%7~%8@%9@%10@%11@%12")
                        .arg(world->gold)
                        .arg(level->level)
                        .arg(m_needs.goldInBank ? m_needs.goldInBank(name) : 0)
                        .arg(world->attackMode ? 1 : 0)
                        .arg(account->experience)
                        .arg(WellFed)
                        .arg(m_needs.health ? m_needs.health(connection) : account->health)
                        .arg(world->mana)
                        .arg(levels.startOf(level->level))
                        .arg(levels.nextAfter(level->level))
                        .arg(m_needs.manaMaximum)
                        .arg(m_needs.manaRefillMs / 1000.0, 0, 'f', 3));
}

void LevelHandler::experienceChanged(ClientConnection& connection, qint64 total) {
    const QString& name = connection.playerName();
    const std::optional<LevelState> now = m_needs.store.find(name);
    const int reached = m_needs.levels.levelFor(total);
    // Only a rise is acted on: a total whose level is at or below the stored one changes nothing.
    if (!now || reached <= now->level)
        return;
    // The level is stored before any LUP goes out, so the client is never told of a level the
    // store lacks.
    if (!m_needs.store.raiseTo(name, reached)) {
        std::fprintf(stderr, "%s: a level-up could not be stored\n", qPrintable(name));
        return;
    }
    // Example: stored level 3 and a total reaching 5 send LUP for 4, then for 5, each with its own
    // start and the next level's start. raiseTo has already added two points.
    for (int level = now->level + 1; level <= reached; ++level)
        connection.send(QStringLiteral("LUP:%1~%2~%3")
                            .arg(level)
                            .arg(m_needs.levels.startOf(level))
                            .arg(m_needs.levels.nextAfter(level)));
}

} // namespace gloomveil::server
