#pragma once

#include <QString>

namespace gloomveil {

/// The session's configurable values, read from settings.ini in the home
/// folder ([Session] group); every one has the default the game shipped with.
struct SessionSettings {
    /// The server host when ip.txt names none.
    QString defaultHost = QStringLiteral("localhost");
    /// The account whose login only announces a server update. Kept as a
    /// setting, not in the code.
    QString updateAccountUser = QStringLiteral("HERALDBOX");
    QString updateAccountPassword = QStringLiteral("MARLOW58");
    /// Where the farewell message asks for comments.
    QString feedbackEmail = QStringLiteral("feedback@gloomveil.example");
    /// How long one connection attempt may take before it counts as failed.
    int connectAttemptMs = 3000;
    /// How long the version check waits for the server's answer.
    int versionReplyMs = 5000;
    /// How long the version check's connection stays open after its last
    /// text, so the server reads it before the close.
    int versionCheckLingerMs = 1000;

    static SessionSettings load(const QString& settingsFile);
};

} // namespace gloomveil
