/*
 * Runs a reference server in this process and talks to it through WireClient, which feeds socket
 * bytes to the client's ReceivePath and keeps each '#'-separated command in a list with a take
 * cursor. Every wait rests on waitFor, which pumps events until a condition holds. Helpers build
 * login and sign-up texts, take a client into the world and build test maps.
 */
#include "ServerFixture.h"

#include <QRegularExpression>

#include "Inflate.h"
#include "WireText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace gloomveil::test {

bool waitFor(const std::function<bool()>& pred, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The predicate is checked before the deadline, so a condition already true succeeds even with
    // a zero time-out.
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(1);
    }
    return true;
}

WireClient::WireClient(quint16 port, QObject* parent)
    : QObject(parent) {
    // The receive path hands each complete frame to onFrame and uses this client's recording
    // dialogs and shell.
    m_receive =
        std::make_unique<ReceivePath>([this](const Frame& f) { onFrame(f); }, m_dialogs, m_shell);
    connect(&m_socket, &QTcpSocket::readyRead, this, &WireClient::readArrived);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    // A failed connect is not reported here; isConnected() shows it.
    m_socket.waitForConnected(5000);
}

void WireClient::readArrived() {
    // While reading is off, bytes stay in the socket for setReading(true) to pick up.
    if (!m_reading)
        return;
    const QByteArray bytes = m_socket.readAll();
    if (!bytes.isEmpty())
        m_receive->dataArrival(bytes, bytes.size());
}

void WireClient::setReading(bool on) {
    m_reading = on;
    // A full buffer of one byte stops the socket reading from the system.
    m_socket.setReadBufferSize(on ? 0 : 1);
    if (on)
        readArrived();
}

void WireClient::sendRaw(const QByteArray& bytes) {
    m_socket.write(bytes);
    m_socket.flush();
}

void WireClient::onFrame(const Frame& frame) {
    QString text;
    if (frame.kind == Frame::Kind::Compressed) {
        text = inflateFrame(frame, QStringLiteral("WireClient"));
        ++m_compressedFrames;
    } else {
        text = textFromBytes(frame.payload.data(), frame.payload.size());
    }
    // A frame may hold several commands; e.g. "A:1#B:2" adds "A:1" and "B:2" and counts one joined
    // frame, and a trailing '#' adds an empty command.
    const QStringList pieces = text.split(QLatin1Char('#'));
    if (pieces.size() > 1)
        ++m_joinedFrames;
    m_commands += pieces;
}

QStringList WireClient::takeCommands() {
    // Taken commands stay in m_commands, so commands() and receivedEver still see them.
    const QStringList taken = m_commands.mid(m_taken);
    m_taken = m_commands.size();
    return taken;
}

QString WireClient::waitForCommand(const QString& prefix, int timeoutMs) {
    QString found;
    waitFor(
        [&] {
            // Only commands after the take cursor count, and the search leaves the cursor where it
            // is.
            for (qsizetype i = m_taken; i < m_commands.size(); ++i)
                if (m_commands.at(i).startsWith(prefix)) {
                    found = m_commands.at(i);
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

bool WireClient::waitForClosed(int timeoutMs) {
    return waitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; },
                   timeoutMs);
}

// The three waits run in order and stop at the first time-out.
bool WireClient::login(const QByteArray& user, const QByteArray& password, bool clear) {
    send(loginLine(user, password, clear));
    // The groups close a login's texts.
    const bool accepted = !waitForCommand(QStringLiteral("Connection Accepted:")).isEmpty() &&
                          !waitForCommand(QStringLiteral("CONTACTS:")).isEmpty() &&
                          !waitForCommand(QStringLiteral("MYPARTY:")).isEmpty();
    // Taking everything lets later waitForCommand calls skip the login's texts.
    takeCommands();
    return accepted;
}

ServerFixture::ServerFixture(const std::function<void(server::ServerSettings&)>& adjust) {
    settings.listenHost = QHostAddress(QHostAddress::LocalHost);
    settings.port = 0;
    settings.dataFolder = data.path();
    settings.closeGraceMs = 300;
    // Slow hashes are the store's business; here they would only slow the tests.
    settings.passwordIterations = 1000;
    // adjust runs after the defaults, so a test can override any of them before the store and
    // server read the settings.
    if (adjust)
        adjust(settings);
    store =
        std::make_unique<server::AccountStore>(settings.dataFolder, settings.passwordIterations);
    QString error;
    // A store or listen failure ends the whole test process through qFatal.
    if (!store->open(&error))
        qFatal("store: %s", qPrintable(error));
    server = std::make_unique<server::GameServer>(settings, *store);
    if (!server->listen(&error))
        qFatal("listen: %s", qPrintable(error));
    console = std::make_unique<server::OperatorConsole>(*server);
}

void ServerFixture::addAccount(const QString& name, const QString& password) {
    // The account goes through the same sign-up parser as a client's text, then straight into the
    // store.
    const std::optional<server::SignUpRecord> record = server::parseNewUser(
        QString::fromLatin1(newUserText(name.toLatin1(), password.toLatin1())));
    store->createAccount(*record, QStringLiteral("test"));
}

QByteArray loginLine(const QByteArray& user, const QByteArray& password, bool clear) {
    // E.g. loginLine("u", "PW") gives "LOGIN:u~PW~NoClear~V" followed by the version digits.
    return "LOGIN:" + user + "~" + password + (clear ? "~clear~V" : "~NoClear~V") +
           clientVersionDigits();
}

QByteArray newUserText(const QByteArray& name, const QByteArray& password,
                       const QByteArray& className, const QByteArray& race,
                       const QByteArray& stats) {
    return name + "~Ann~Smith~127.0.0.1~1 High St~~~~AB1 2CD~ann@example.org~01/01/1980~" +
           password + "~United Kingdom~True~5~" + race + "~" + className + "~" + stats;
}

QString receivedEver(WireClient& c, const QString& prefix) {
    QString found;
    // Searches the whole list, ignoring the take cursor.
    waitFor([&] {
        const QStringList got = c.commands().filter(
            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
        found = got.value(0);
        return !got.isEmpty();
    });
    return found;
}

bool enterWorld(WireClient& c, const QByteArray& name) {
    if (!c.login(name, QByteArrayLiteral("PW")) ||
        receivedEver(c, QStringLiteral("STOCKDETAILS:")).isEmpty())
        return false;
    // All acknowledgements go out at once after the stock details arrive; ROOM-PEOPLE then marks
    // the entry.
    for (const QByteArray ack :
         {"#Started binary map:", "#Done binary map:", "#Started map:", "#Done map:",
          "#Started stockdetails:", "#Done stock details:", "WHEREAMI:"})
        c.send(ack);
    const bool entered = !c.waitForCommand(QStringLiteral("ROOM-PEOPLE:")).isEmpty();
    c.takeCommands();
    return entered;
}

QString testMapText(const QString& head, const std::function<QChar(int x, int y)>& cellAt) {
    QStringList rows;
    for (int row = 1; row <= 100; ++row) {
        QString line(165, QLatin1Char('#'));
        for (int column = 1; column <= 165; ++column)
            line[column - 1] = cellAt(column - 4, row - 4);
        rows += line;
    }
    return head + QStringLiteral("map\n") + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString goldIn(WireClient& c) {
    // A gold entry comes once per entering, so he goes out and in again.
    c.send(QByteArrayLiteral("BACKTOLOBBY:"));
    c.send(QByteArrayLiteral("WHEREAMI:"));
    const QString carried = c.waitForCommand(QStringLiteral("ITEMS-CARRIED:"));
    c.takeCommands();
    // Takes what follows the first "@GOLD!" up to the next U+00AC; e.g. "@GOLD!250¬" gives "250",
    // and a time-out gives an empty text.
    return carried.section(QStringLiteral("@GOLD!"), 1).section(QChar(0xAC), 0, 0);
}

} // namespace gloomveil::test
