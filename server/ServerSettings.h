#pragma once

#include "ClientTexts.h"
#include "InputLimits.h"
#include "LoginThrottle.h"
#include "PasswordHash.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <optional>

namespace gloomveil::server {

/// What the server is told on its command line; every value has a default
/// fit for one machine.
struct ServerSettings {
    static constexpr quint16 DefaultPort = 1007;
    static constexpr int DefaultMaxPendingText = 16 * 1024;
    // A full input box of the client must never look like a runaway text.
    static_assert(DefaultMaxPendingText >= 4 * limits::ClientTextLength);

    QHostAddress listenHost = QHostAddress(QHostAddress::LocalHost);
    quint16 port = DefaultPort;
    QString dataFolder = QStringLiteral("gloomveil-data");
    /// Clients older than this are told to update.
    ClientVersion minVersion;
    /// Logged-in players at most; one more is told the server is full.
    int maxPlayers = 4096;
    /// Texts longer than this go out compressed.
    int compressAbove = 256;
    /// The longest text a client may send without its "#".
    int maxPendingText = DefaultMaxPendingText;
    /// How long frames telling a player what others did may wait to share
    /// one write to his socket; an answer to his own text goes at once. The
    /// client shows one command per 40 ms tick, so a wait of one tick is
    /// not seen, and in a crowd it saves most of the writes.
    int newsDelayMs = 40;
    /// Bytes a client may leave unread before we give up on it.
    qint64 maxUnsentBytes = 8 * 1024 * 1024;
    /// Chat lines a player may send at once, then per second.
    int chatBurst = 20;
    double chatPerSecond = 4.0;
    /// How long a booted or replaced session may take to close itself.
    int closeGraceMs = 5000;
    int passwordIterations = PasswordHash::DefaultIterations;
    /// Threads that work out password hashes, away from the event loop.
    int hashThreads = 2;
    /// How failed logins slow the next attempt down.
    LoginThrottleRules loginThrottle;
    /// New accounts one address may create in an hour (0: no limit).
    int signUpsPerHour = 10;
    /// A connection that has not logged in is closed after this long
    /// without a text from it.
    int loginIdleMs = 120 * 1000;
    /// Connections that have not logged in, at most; more are refused.
    int maxWaitingConnections = 100;
    /// Accounts to create when missing (the demo folder's players).
    QString seedFile;
    /// The folder the world is read from (map, rooms, people, items, kit);
    /// empty: no world, the server is a lobby only.
    QString worldFolder;
    /// Where to write the port actually listened on (useful with port 0).
    QString portFile;
};

/// Reads the command line (the program name first). Nothing, with a reason
/// in error, when an option is unknown or its value does not parse.
std::optional<ServerSettings> parseServerArguments(const QStringList& arguments, QString* error);

/// "HOST:PORT", "HOST", "[v6]:PORT" or ":PORT" for --listen.
bool parseListenAddress(const QString& text, QHostAddress* host, quint16* port);

} // namespace gloomveil::server
