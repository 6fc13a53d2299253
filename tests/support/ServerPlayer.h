#pragma once

#include "ClientContext.h"
#include "RecordingShell.h"
#include "TempHome.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace gloomveil {
class frmChat;
class frmClientMain;
} // namespace gloomveil

namespace gloomveil::test {

/// One player's whole client, composed as the program composes it, in a
/// temporary program folder whose ip.txt points at a reference server on
/// loopback. NORES, reduced motion, short connection waits, a fast
/// dispatcher tick; the signed pictures of the lobby, the sign-up window and
/// the game screen. beforeStart sees the composed client before its start-up
/// opens the first connection.
struct ServerPlayer {
    explicit ServerPlayer(quint16 port,
                          const std::function<void(ClientContext&)>& beforeStart = {});

    frmClientMain& main();
    frmChat& chat();

    /// Types the credentials and presses Connect; true once the lobby shows.
    bool login(const QString& user, const QString& password);
    /// Fills the sign-up window as a player would (a Half Elf Necromancer)
    /// and presses Sign Up.
    bool signUp(const QString& user, const QString& password, const QString& confirmation);

    /// The names of the lobby's players grid, top to bottom.
    QStringList gridNames() const;
    /// The status column of that player's row ("In Lobby", "In Game"), empty
    /// when he is not listed.
    QString gridStatus(const QString& name) const;
    /// The lobby transcript of the chat window.
    QString transcript();
    /// Waits until the lobby's information list holds the line.
    bool infoShows(const QString& line);
    /// Picks the partner and types a personal line with Enter.
    void say(const QString& partner, const QString& line);
    void clickGridRow(const QString& name);

    TempHome home;
    RecordingShell shell;
    std::unique_ptr<ClientContext> context;
    bool started = false;
};

/// Waits up to ten seconds, events running, for the condition.
bool eventually(const std::function<bool()>& pred);

} // namespace gloomveil::test
