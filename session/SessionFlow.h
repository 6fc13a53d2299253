#pragma once

#include "SessionPorts.h"
#include "SessionSettings.h"

#include <QObject>
#include <QStringList>

namespace gloomveil {

class ClientCore;
class ConnectedPlayers;
class Dispatcher;
class DisplayMode;
class MotionSettings;
class ResourcePictures;
class SoundPlayer;
class frmClientMain;
class frmDataWarehouse;
struct WorldState;

/// Start-up, the version check, Connect and the login replies, Disconnect,
/// Quit and closing: the life of a session, driving the main window.
class SessionFlow : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ClientCore& core;
        frmClientMain& main;
        ConnectedPlayers& players;
        WorldState& world;
        SoundPlayer* sounds; // null: no sound at all
        const MotionSettings& motion;
        SessionSettings settings;
        frmDataWarehouse& imageStore;
        DisplayMode& displayMode;
        ResourcePictures& pictures;
        const SessionPorts& ports;
        QStringList arguments; // the command line, for LOGFILE and NORES
    };

    explicit SessionFlow(Parts parts, QObject* parent = nullptr);

    /// The start-up steps that follow loading the main window.
    void StartUp();
    void CheckVersion();
    void Connect();
    void Disconnect();
    void Quit();
    /// The main window is closed by other means than Quit.
    void CloseMainWindow();
    /// Start Game: the stand-by window slides in over the lobby and the game
    /// screen takes the lobby's place.
    void StartGame();

    bool noRes() const;
    /// Plays a sound once; a missing sound file is not the player's problem.
    void playSound(const QString& name);

    // The login replies and the commands that end a session.
    void onConnectionAccepted(const QString& text);
    void onInvalidUserName(const QString& text);
    void onInvalidPassword(const QString& text);
    void onAlreadyLoggedOn(const QString& text);
    void onUserNameInUse(const QString& text);
    void onServerFull(const QString& text);
    void onBooted(const QString& text);
    void onShutdownNow(const QString& text);
    void onServerUpdate(const QString& text);
    void onShutdownWarning(const QString& text);
    void onUpdateNow(const QString& text);

private:
    bool waitForSocket(int timeoutMs);
    void showImageStore(const QString& caption);
    void completeLogin();
    void enableConnectAndNewUser();
    void info(const QString& text, bool select);
    bool isUpdateAccount() const;
    void endProgram();

    Parts m_parts;
    bool m_waitingForLogin = false;
    bool m_loginCompleted = false;
    bool m_disconnected = false;
    bool m_enteringGame = false;
};

} // namespace gloomveil
