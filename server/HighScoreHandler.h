#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace gloomveil::server {

class ClientConnection;
class HighScoreStore;
class ServerCommands;

/// The shooter's record: HIGHSCORE: answers it, NEWHIGHSCORE: claims a new
/// one. The server cannot watch the game, so a claim is held against what
/// it can know: the stored record, and the most points a game can make in
/// the time since the player opened the shooter (or since his last record).
class HighScoreHandler {
public:
    /// What the handler needs of the world: only players in it play (the
    /// shooter opens from the game screen), and its copy of their gold
    /// follows a prize.
    struct World {
        std::function<bool(ClientConnection&)> isInGame;
        std::function<void(ClientConnection&, int amount)> goldPaid;
    };
    /// The clock is in milliseconds; tests may hand in their own.
    HighScoreHandler(HighScoreStore& store, World world, std::function<std::int64_t()> clockMs = {});

    void registerCommands(ServerCommands& commands);
    /// Forgets the player's launch when he leaves.
    void leave(ClientConnection& connection);

    void highScore(ClientConnection& connection);
    void newHighScore(ClientConnection& connection, const QString& arguments);

private:
    HighScoreStore& m_store;
    World m_world;
    std::function<std::int64_t()> m_clockMs;
    /// Connection number -> when the player last opened the shooter or set
    /// a record.
    QHash<int, std::int64_t> m_playingSince;
};

/// "score~name~day" as the client reads it.
QString highScoreText(std::int64_t score, const QString& name, const QString& day);
/// The score of "NAME~score": digits only, at most nine of them (the
/// client's score is 32-bit), the name ignored: the sender is the session.
std::optional<std::int64_t> claimedScore(const QString& arguments);
/// The most points a game can have made in the time: one enemy enters per
/// 20 ms tick and is worth 350, and a bonus can clear the field once more.
std::int64_t mostPointsIn(std::int64_t elapsedMs);

} // namespace gloomveil::server
