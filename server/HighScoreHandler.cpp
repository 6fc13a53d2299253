/*
 * Checks the shooter's record claims against what the server can measure. HIGHSCORE: stamps the
 * player's launch time in m_playingSince and answers the stored record. NEWHIGHSCORE: parses the
 * claimed score and bounds it by the points a game could make since that stamp. It then leaves the
 * comparison with the stored record, and the payment, to HighScoreStore::accept before the world's
 * copy of the gold is told. A claim can pass only after a HIGHSCORE from the same connection, and
 * leave() drops the stamp.
 */
#include "HighScoreHandler.h"

#include "ClientConnection.h"
#include "HighScoreStore.h"
#include "ServerCommands.h"
#include "ServerTexts.h"
#include "SteadyClock.h"

#include <QDateTime>

namespace gloomveil::server {

namespace {

constexpr int RecordPrize = 1000;
constexpr std::int64_t PointsPerTick = 350;
constexpr std::int64_t TickMs = 20;
// Five enemies at 350 each: the bonus that clears the field once more.
constexpr std::int64_t ClearedFieldPoints = 5 * 350;

QString refusal() {
    return QStringLiteral("MESSAGE:") + QLatin1String(ServerChatName) +
           QStringLiteral("~Your score was not taken as a new record.");
}

} // namespace

QString highScoreText(std::int64_t score, const QString& name, const QString& day) {
    return QString::number(score) + QLatin1Char('~') + name + QLatin1Char('~') + day;
}

std::optional<std::int64_t> claimedScore(const QString& arguments) {
    // With no "~", lastIndexOf gives -1 and the whole text is read as the score.
    const qsizetype tilde = arguments.lastIndexOf(QLatin1Char('~'));
    const QString score = arguments.mid(tilde + 1).trimmed();
    // Nine digits stay below 2147483647, so any accepted score fits the client's 32-bit counter.
    if (score.isEmpty() || score.size() > 9)
        return std::nullopt;
    for (const QChar c : score)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return score.toLongLong();
}

std::int64_t mostPointsIn(std::int64_t elapsedMs) {
    // Example: 1000 ms gives 1000 / 20 + 1 = 51 ticks, and 51 × 350 + 1750 = 19600 points. A
    // negative span counts as 0 ms and allows 2100.
    const std::int64_t ticks = std::max<std::int64_t>(0, elapsedMs) / TickMs + 1;
    return ticks * PointsPerTick + ClearedFieldPoints;
}

HighScoreHandler::HighScoreHandler(HighScoreStore& store, World world,
                                   std::function<std::int64_t()> clockMs)
    : m_store(store)
    , m_world(std::move(world))
    , m_clockMs(clockMs ? std::move(clockMs) : std::function<std::int64_t()>(steadyMs)) {}

void HighScoreHandler::registerCommands(ServerCommands& commands) {
    commands.add(QStringLiteral("HIGHSCORE"), serve(*this, &HighScoreHandler::highScore));
    commands.add(QStringLiteral("NEWHIGHSCORE"), serve(*this, &HighScoreHandler::newHighScore));
}

void HighScoreHandler::leave(ClientConnection& connection) {
    m_playingSince.remove(connection.number());
}

void HighScoreHandler::highScore(ClientConnection& connection) {
    if (!connection.isLoggedIn() || !m_world.isInGame(connection))
        return;
    // Each HIGHSCORE restarts the window, so a claim is measured from the latest launch.
    m_playingSince.insert(connection.number(), m_clockMs());
    const HighScoreStore::Record record = m_store.record();
    connection.send(QStringLiteral("HIGHSCORE:") +
                    highScoreText(record.score, record.name, record.day));
}

void HighScoreHandler::newHighScore(ClientConnection& connection, const QString& arguments) {
    if (!connection.isLoggedIn() || !m_world.isInGame(connection))
        return;
    const std::optional<std::int64_t> score = claimedScore(arguments);
    const auto since = m_playingSince.constFind(connection.number());
    const std::int64_t now = m_clockMs();
    // Only a player who opened the shooter can have played, and no game
    // scores faster than the field can fill.
    const bool plausible =
        score && since != m_playingSince.cend() && *score <= mostPointsIn(now - *since);
    const QString day = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
    // The store compares against its own row, so a score equal to or below the record is refused
    // there even when it passed the time bound.
    if (!plausible || !m_store.accept(connection.playerName(), *score, day, RecordPrize)) {
        connection.send(refusal());
        return;
    }
    // The world's copy of the gold follows only after the store has taken the record and the
    // prize.
    m_world.goldPaid(connection, RecordPrize);
    // The next record must be earned in a game of its own.
    m_playingSince.insert(connection.number(), now);
}

} // namespace gloomveil::server
