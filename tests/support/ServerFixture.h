#pragma once

#include "AccountStore.h"
#include "ClientTexts.h"
#include "GameServer.h"
#include "OperatorConsole.h"
#include "ReceivePath.h"
#include "RecordingDialogs.h"
#include "RecordingShell.h"
#include "ServerSettings.h"
#include "VersionCheck.h"

#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace gloomveil::test {

/// A client that speaks the wire by hand over loopback: it writes texts
/// with their "#" and reads the server's frames through the client's own
/// receive path, keeping every command it got.
class WireClient : public QObject {
    Q_OBJECT
public:
    explicit WireClient(quint16 port, QObject* parent = nullptr);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    /// Writes text + "#".
    void send(const QByteArray& text) { sendRaw(text + '#'); }
    void sendRaw(const QByteArray& bytes);
    void close() { m_socket.abort(); }
    /// Off: takes no more bytes from its socket, so what the server sends
    /// piles up in the system's buffers and then in the server. On: reads
    /// again, from where it stopped.
    void setReading(bool on);

    /// Every command received so far, in order.
    const QStringList& commands() const { return m_commands; }
    /// The commands received since the last take.
    QStringList takeCommands();
    /// Waits until a command beginning with prefix has arrived (since the
    /// last take); returns it, or an empty text on time-out.
    QString waitForCommand(const QString& prefix, int timeoutMs = 10000);
    /// Waits until the server closed the connection.
    bool waitForClosed(int timeoutMs = 10000);
    /// Logs in and waits for the acceptance and the player's clan and party;
    /// the login's commands are taken.
    bool login(const QByteArray& user, const QByteArray& password, bool clear = false);

    /// The unframed version-check answers.
    bool versionConfirmed() const { return m_receive->VersionConfirmed(); }
    bool updatePromptShown() const { return m_receive->UpdatePromptActive(); }
    int compressedFrames() const { return m_compressedFrames; }
    int framesWithSeveralCommands() const { return m_joinedFrames; }

private:
    void onFrame(const Frame& frame);
    void readArrived();

    QTcpSocket m_socket;
    bool m_reading = true;
    RecordingDialogs m_dialogs;
    RecordingShell m_shell;
    std::unique_ptr<ReceivePath> m_receive;
    QStringList m_commands;
    qsizetype m_taken = 0;
    int m_compressedFrames = 0;
    int m_joinedFrames = 0;
};

/// A reference server in this process, on a free loopback port, with its
/// data in a temporary folder.
struct ServerFixture {
    explicit ServerFixture(const std::function<void(server::ServerSettings&)>& adjust = {});

    quint16 port() const { return server->port(); }
    /// Creates an account through the store (portrait 5, Hunter, Human).
    void addAccount(const QString& name, const QString& password);
    std::unique_ptr<WireClient> client() { return std::make_unique<WireClient>(port()); }

    QTemporaryDir data;
    server::ServerSettings settings;
    std::unique_ptr<server::AccountStore> store;
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<server::OperatorConsole> console;
};

/// A sign-up record's text, 23 fields, as the client sends it.
QByteArray newUserText(const QByteArray& name, const QByteArray& password,
                       const QByteArray& className = "Hunter", const QByteArray& race = "Human",
                       const QByteArray& stats = "13~14~13~14~13~15");

/// "LOGIN:" USER "~" PASSWORD and the "~NoClear~V" (or "~clear~V") form with
/// this client's version, without the "#".
QByteArray loginLine(const QByteArray& user, const QByteArray& password, bool clear = false);

/// Runs events until pred() holds or the time is up.
bool waitFor(const std::function<bool()>& pred, int timeoutMs = 10000);

/// The first command since the connection opened that begins with prefix,
/// once it has come (the login's wait may have taken it already).
QString receivedEver(WireClient& c, const QString& prefix);
/// Logs in (password "PW"), acknowledges the three bulk texts as the
/// client does and enters the world; the commands taken.
bool enterWorld(WireClient& c, const QByteArray& name);
/// A map.txt for a test world: the head (legends, start) and "map", then
/// the client's grid of 165 x 100 cells, each the character cellAt gives for
/// its map position (column x + 4, row y + 4).
QString testMapText(const QString& head, const std::function<QChar(int x, int y)>& cellAt);
/// The gold the server holds for the player, as the gold entry of his
/// entering the world again shows it.
QString goldIn(WireClient& c);

} // namespace gloomveil::test
