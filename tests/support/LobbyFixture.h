#pragma once

#include "ClientContext.h"
#include "DialogAnswerer.h"
#include "RecordingShell.h"
#include "ScriptedPeer.h"
#include "TempHome.h"
#include "VersionCheck.h"

#include <QStringList>

#include <memory>

namespace gloomveil::test {

/// The real client, composed as the program composes it, in a temporary
/// program folder whose ip.txt points at a scripted server: signed start-up
/// pictures, short connection timeouts, reduced motion, and a recording shell
/// in place of the program's end.
struct LobbyFixture {
    struct Options {
        bool answerVersionCheck = true;
        QByteArray ipLine; // empty: the scripted server
        QStringList switches{QStringLiteral("NORES")};
        int connectAttemptMs = 300;
        QStringList extraPictures; // further signed pictures ("bg5")
        UserDialogs* dialogs = nullptr; // the core's messages; the real windows when null
    };

    LobbyFixture();
    explicit LobbyFixture(Options options);

    /// Runs the start-up; the answerer's record then starts afresh (a machine
    /// without sound tells the player so during start-up).
    bool start(DialogAnswerer& answerer, QList<DialogAnswerer::Answer> answersAfterStart = {});

    frmClientMain& main() { return context->session().mainWindow(); }
    SessionState& state() { return context->core().state(); }
    QStringList infoLines() const { return context->core().infoList().lines(); }

    /// Types the user name as a player would, sets the password, presses Connect.
    void login(const QString& user, const QString& password);

    ScriptedPeer peer;
    TempHome home;
    RecordingShell shell;
    std::unique_ptr<ClientContext> context;
};

} // namespace gloomveil::test
