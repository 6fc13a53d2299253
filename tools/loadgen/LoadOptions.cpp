/*
 * Turns the command line into LoadOptions by declaring every option on one QCommandLineParser and
 * then checking what was given. Each bounded whole number is checked against its range through a
 * single table. The seed is read, --connect must be an IPv4 loopback HOST:PORT, and the name
 * prefix plus the widest client number must fit in nine characters. On any failure, and on --help,
 * the function returns nothing and puts the text in error. An option that is not given keeps its
 * default from LoadOptions.
 */
#include "LoadOptions.h"

#include "WireText.h"

#include <QCommandLineParser>

namespace gloomveil::load {

// error is written on every failure path without a null check, so callers must always pass a valid
// pointer.
std::optional<LoadOptions> parseLoadOptions(const QStringList& arguments, QString* error) {
    LoadOptions o;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens many loopback clients to one reference server: they sign up or log in, enter "
        "the world, walk a step a second, talk in the room and trade now and then. Prints the "
        "server's answer times, CPU share and memory; exits 1 if any answer was lost or any "
        "client saw an error."));
    parser.addHelpOption();
    // Each option is registered as it is made; the returned copy is what isSet and value look up
    // later.
    const auto value = [&](const char* name, const char* help, const char* valueName) {
        const QCommandLineOption option{latin(name), latin(help), latin(valueName)};
        parser.addOption(option);
        return option;
    };
    const QCommandLineOption clients = value("clients", "Clients (4096).", "count");
    const QCommandLineOption seconds =
        value("seconds", "Measured seconds once all are in the world (60).", "seconds");
    const QCommandLineOption connect =
        value("connect", "A running server, HOST:PORT on loopback (else one is started).",
              "address");
    const QCommandLineOption server = value("server", "The server program to start.", "file");
    const QCommandLineOption world = value("world", "The world folder for it.", "folder");
    const QCommandLineOption data =
        value("data", "Its data folder, kept for the next run (else a temporary one).", "folder");
    const QCommandLineOption iterations = value(
        "password-iterations", "The started server's PBKDF2 rounds for new accounts.", "count");
    const QCommandLineOption prefix =
        value("name-prefix", "User names: this and a number, 9 characters at most.", "text");
    const QCommandLineOption chatEvery =
        value("chat-every", "A room line per client every this many seconds (30).", "seconds");
    const QCommandLineOption trades =
        value("trades-per-minute", "Trades in the whole crowd per minute (6).", "count");
    const QCommandLineOption atOnce =
        value("starting-at-once", "Clients logging in at the same time (16).", "count");
    const QCommandLineOption timeout =
        value("answer-timeout", "Seconds after which an answer is lost (10).", "seconds");
    const QCommandLineOption ramp =
        value("ramp-seconds", "Seconds all may take to enter the world (900).", "seconds");
    const QCommandLineOption drain =
        value("drain-seconds", "Seconds the last answers may take at the end (15).", "seconds");
    const QCommandLineOption seed = value("seed", "Seed of the random walk (1).", "number");
    const QCommandLineOption report =
        value("report-every", "Progress every this many seconds (10, 0: none).", "seconds");
    // parse, unlike process, does not exit the program: unknown options and missing values come
    // back as errorText.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Help also comes back through error with no options, so the caller handles it the same way as
    // a failure and prints the text.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return std::nullopt;
    }
    // Each row holds a reference to its option, its bounds and a pointer into o, so one loop
    // checks every bounded number; an option not given is skipped and keeps its default.
    const struct {
        const QCommandLineOption& option;
        int low;
        int high;
        int* target;
    } numbers[] = {
        {clients, 1, 100000, &o.clients},         {seconds, 1, 24 * 3600, &o.seconds},
        {chatEvery, 0, 3600, &o.chatEverySeconds}, {trades, 0, 100000, &o.tradesPerMinute},
        {atOnce, 1, 1000, &o.startingAtOnce},     {timeout, 1, 600, &o.answerTimeoutSeconds},
        {ramp, 1, 24 * 3600, &o.rampSeconds},     {drain, 1, 600, &o.drainSeconds},
        {report, 0, 3600, &o.reportEverySeconds}, {iterations, 1, 10000000, &o.passwordIterations},
    };
    for (const auto& n : numbers) {
        if (!parser.isSet(n.option))
            continue;
        bool ok = false;
        const int v = parser.value(n.option).toInt(&ok);
        // toInt refuses text such as "12x" or an empty value; "--clients 0" is below low 1 and
        // yields "--clients wants a number from 1 to 100000".
        if (!ok || v < n.low || v > n.high) {
            *error = QStringLiteral("--%1 wants a number from %2 to %3")
                         .arg(n.option.names().constFirst())
                         .arg(n.low)
                         .arg(n.high);
            return std::nullopt;
        }
        *n.target = v;
    }
    // toUInt gives 0 for text that is not a number, and no error is raised for the seed.
    if (parser.isSet(seed))
        o.seed = parser.value(seed).toUInt();
    if (parser.isSet(connect)) {
        const QString text = parser.value(connect);
        // The last colon splits host from port; colon > 0 demands a nonempty host, and with no
        // colon at all the port stays 0 and is refused.
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint port = colon > 0 ? text.mid(colon + 1).toUInt(&ok) : 0;
        // setAddress takes numeric addresses only, so a host name such as "localhost" is refused
        // here.
        if (!ok || port == 0 || port > 65535 || !o.host.setAddress(text.left(colon))) {
            *error = QStringLiteral("--connect wants HOST:PORT");
            return std::nullopt;
        }
        // Load is made on this machine only, never on someone else's server.
        if (!o.host.isLoopback() || o.host.protocol() != QAbstractSocket::IPv4Protocol) {
            *error = QStringLiteral("--connect takes an IPv4 loopback address only");
            return std::nullopt;
        }
        o.port = static_cast<quint16>(port);
    }
    o.serverProgram = parser.isSet(server) ? parser.value(server) : QString();
    o.worldFolder = parser.isSet(world) ? parser.value(world) : QString();
    // value of an option that is not set is empty, which LoadRun takes to mean a temporary folder.
    o.dataFolder = parser.value(data);
    if (parser.isSet(prefix))
        o.namePrefix = parser.value(prefix).toUpper();
    // This is the width of the highest index: 4096 clients give "4095", 4 digits, so "LOAD" makes
    // "LOAD4095" with 8 characters, while a six-letter prefix is refused; an empty prefix is
    // refused as well.
    const int digits = QString::number(o.clients - 1).size();
    if (o.namePrefix.isEmpty() || o.namePrefix.size() + digits > 9) {
        *error = QStringLiteral("--name-prefix and %1 digits must fit in 9 characters").arg(digits);
        return std::nullopt;
    }
    return o;
}

} // namespace gloomveil::load
