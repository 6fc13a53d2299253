#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <optional>

namespace gloomveil::load {

/// What a load run is told on its command line.
struct LoadOptions {
    int clients = 4096;
    /// The measured time, after every client has entered the world.
    int seconds = 60;
    /// A running server to use (loopback only); none: start one.
    QHostAddress host;
    quint16 port = 0;
    QString serverProgram; // the server to start
    QString worldFolder;
    QString dataFolder; // empty: a temporary folder
    /// The started server's PBKDF2 rounds for the accounts it creates (0:
    /// its default). Fewer make a first ramp of thousands of sign-ups
    /// quicker; the measured walking does not depend on it.
    int passwordIterations = 0;
    QString namePrefix = QStringLiteral("LOAD");
    QString password = QStringLiteral("LOADPASS");
    /// Each client says a room line once in this many seconds on average
    /// (0: never).
    int chatEverySeconds = 30;
    /// Trades started in the whole crowd per minute (0: none).
    int tradesPerMinute = 6;
    /// Clients connecting, logging in or entering at once.
    int startingAtOnce = 16;
    /// A request unanswered this long is lost.
    int answerTimeoutSeconds = 10;
    /// The most the clients may take to get into the world.
    int rampSeconds = 900;
    /// How long the last requests may take to be answered at the end.
    int drainSeconds = 15;
    unsigned seed = 1;
    /// Progress lines every this many seconds (0: none).
    int reportEverySeconds = 10;

    bool startsServer() const { return port == 0; }
};

/// Reads the command line (the program name first). Nothing, with the
/// reason in error, for an unknown option, a bad value, or a server that is
/// not on a loopback address.
std::optional<LoadOptions> parseLoadOptions(const QStringList& arguments, QString* error);

} // namespace gloomveil::load
