/*
 * Turns the server's command line into a ServerSettings, starting from the struct's defaults and
 * overwriting only the options given. Every number goes through positiveNumber with an inclusive
 * range. The first value that fails ends parsing, with a message in error and no settings.
 * parseListenAddress splits --listen into host and port, keeping the default port when none is
 * given and reading an empty host or localhost as the loopback address.
 */
#include "ServerSettings.h"

#include <QCommandLineParser>

namespace gloomveil::server {

namespace {

// Accepts only text that converts to a whole number from low to high inclusive; low may be 0
// despite the name. out is left as it was on any failure, e.g. "70000" with high 65535.
bool positiveNumber(const QString& text, qint64 low, qint64 high, qint64* out) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < low || n > high)
        return false;
    *out = n;
    return true;
}

} // namespace

bool parseListenAddress(const QString& text, QHostAddress* host, quint16* port) {
    QString hostText = text;
    QString portText;
    // Bracketed form: "[::1]:2000" gives host "::1" and port "2000"; "[::1]" keeps the default
    // port, and any character after "]" other than ":" is refused.
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        hostText = text.mid(1, close - 1);
        if (close + 1 < text.size()) {
            if (text.at(close + 1) != QLatin1Char(':'))
                return false;
            portText = text.mid(close + 2);
        }
    } else if (text.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        hostText = text.left(colon);
        portText = text.mid(colon + 1);
    }
    // portText stays null only when no port part was split off, so only then does the default port
    // survive; any port text that was given must parse.
    qint64 n = ServerSettings::DefaultPort;
    // Port 0 asks the system for a free port (see --port-file).
    if (!portText.isNull() && !positiveNumber(portText, 0, 65535, &n))
        return false;
    // An empty host, as in ":5000", or localhost in any letter case means the loopback address;
    // anything else must be a literal address that setAddress accepts, not a host name to look up.
    if (hostText.isEmpty() ||
        hostText.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        *host = QHostAddress(QHostAddress::LocalHost);
    else if (!host->setAddress(hostText))
        return false;
    *port = static_cast<quint16>(n);
    return true;
}

std::optional<ServerSettings> parseServerArguments(const QStringList& arguments, QString* error) {
    QCommandLineParser parser;
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (HOST:PORT)."),
                                    QStringLiteral("address"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder."),
                                  QStringLiteral("folder"));
    const QCommandLineOption minVersion(QStringLiteral("min-version"),
                                        QStringLiteral("Oldest client accepted (1.9.0)."),
                                        QStringLiteral("version"));
    const QCommandLineOption maxPlayers(QStringLiteral("max-players"),
                                        QStringLiteral("Players online at most."),
                                        QStringLiteral("count"));
    const QCommandLineOption compressAbove(QStringLiteral("compress-above"),
                                           QStringLiteral("Compress texts longer than this."),
                                           QStringLiteral("bytes"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Accounts to create when missing (INI file)."),
                                  QStringLiteral("file"));
    const QCommandLineOption world(QStringLiteral("world"),
                                   QStringLiteral("World folder (map, rooms, people, items, kit)."),
                                   QStringLiteral("folder"));
    const QCommandLineOption portFile(QStringLiteral("port-file"),
                                      QStringLiteral("Write the port listened on here."),
                                      QStringLiteral("file"));
    const QCommandLineOption iterations(QStringLiteral("password-iterations"),
                                        QStringLiteral("PBKDF2 rounds for new password hashes."),
                                        QStringLiteral("count"));
    const QCommandLineOption loginIdle(
        QStringLiteral("login-idle-seconds"),
        QStringLiteral("Close a connection that has not logged in after this long silent."),
        QStringLiteral("seconds"));
    const QCommandLineOption maxWaiting(
        QStringLiteral("max-waiting"),
        QStringLiteral("Connections that have not logged in, at most."), QStringLiteral("count"));
    const QCommandLineOption signUps(QStringLiteral("signups-per-hour"),
                                     QStringLiteral("New accounts per address and hour (0: any)."),
                                     QStringLiteral("count"));
    const QCommandLineOption hashThreads(QStringLiteral("hash-threads"),
                                         QStringLiteral("Threads for password hashes."),
                                         QStringLiteral("count"));
    const QCommandLineOption newsDelay(
        QStringLiteral("news-delay-ms"),
        QStringLiteral("How long what others did may wait to share a write (0: no wait)."),
        QStringLiteral("milliseconds"));
    parser.addOptions({listen, data, minVersion, maxPlayers, compressAbove, seed, world, portFile,
                       iterations, loginIdle, maxWaiting, signUps, hashThreads, newsDelay});
    // Fails on an unknown option or one missing its value, with the parser's own message.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // No positional arguments are used, so any left over is an error rather than being ignored.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();
        return std::nullopt;
    }
    ServerSettings s;
    if (parser.isSet(listen) && !parseListenAddress(parser.value(listen), &s.listenHost, &s.port)) {
        *error = QStringLiteral("--listen wants HOST:PORT");
        return std::nullopt;
    }
    if (parser.isSet(data))
        s.dataFolder = parser.value(data);
    if (parser.isSet(minVersion)) {
        const std::optional<ClientVersion> v = parseDottedVersion(parser.value(minVersion));
        if (!v) {
            *error = QStringLiteral("--min-version wants MAJOR.MINOR.REVISION");
            return std::nullopt;
        }
        s.minVersion = *v;
    }
    // n is reused by every numeric option below; each check overwrites it before use.
    qint64 n = 0;
    if (parser.isSet(maxPlayers)) {
        if (!positiveNumber(parser.value(maxPlayers), 0, 100000, &n)) {
            *error = QStringLiteral("--max-players wants a count");
            return std::nullopt;
        }
        s.maxPlayers = static_cast<int>(n);
    }
    if (parser.isSet(compressAbove)) {
        if (!positiveNumber(parser.value(compressAbove), 0, 1 << 30, &n)) {
            *error = QStringLiteral("--compress-above wants a byte count");
            return std::nullopt;
        }
        s.compressAbove = static_cast<int>(n);
    }
    if (parser.isSet(iterations)) {
        if (!positiveNumber(parser.value(iterations), 1, 10000000, &n)) {
            *error = QStringLiteral("--password-iterations wants a count");
            return std::nullopt;
        }
        s.passwordIterations = static_cast<int>(n);
    }
    // Options that share one check and one message, each with its inclusive range and a scale
    // applied after the check: --login-idle-seconds takes 1 to 86400 and stores milliseconds, so
    // 120 becomes 120000, and even the top of the range still fits an int.
    const struct {
        const QCommandLineOption& option;
        qint64 low;
        qint64 high;
        qint64 scale;
        int* value;
    } counts[] = {
        {loginIdle, 1, 24 * 3600, 1000, &s.loginIdleMs},
        {maxWaiting, 1, 100000, 1, &s.maxWaitingConnections},
        {signUps, 0, 100000, 1, &s.signUpsPerHour},
        {hashThreads, 1, 64, 1, &s.hashThreads},
        {newsDelay, 0, 1000, 1, &s.newsDelayMs},
    };
    for (const auto& c : counts) {
        if (!parser.isSet(c.option))
            continue;
        // The message names the option by its first name, e.g. "--hash-threads wants a number from
        // 1 to 64".
        if (!positiveNumber(parser.value(c.option), c.low, c.high, &n)) {
            *error = QStringLiteral("--%1 wants a number from %2 to %3")
                         .arg(c.option.names().constFirst())
                         .arg(c.low)
                         .arg(c.high);
            return std::nullopt;
        }
        *c.value = static_cast<int>(n * c.scale);
    }
    // These options have no default value in the parser, so when unset they read as empty strings;
    // an empty world folder leaves the server a lobby only.
    s.seedFile = parser.value(seed);
    s.worldFolder = parser.value(world);
    s.portFile = parser.value(portFile);
    return s;
}

} // namespace gloomveil::server
