/*
 * Reads the Session group of an INI file into a SessionSettings, one key per field. A missing key,
 * or a missing file, keeps the default the struct is constructed with.
 */
#include "SessionSettings.h"

#include <QSettings>

namespace gloomveil {

SessionSettings SessionSettings::load(const QString& settingsFile) {
    SessionSettings s;
    QSettings ini(settingsFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Session"));
    s.defaultHost = ini.value(QStringLiteral("DefaultHost"), s.defaultHost).toString();
    s.updateAccountUser =
        ini.value(QStringLiteral("UpdateAccountUser"), s.updateAccountUser).toString();
    s.updateAccountPassword =
        ini.value(QStringLiteral("UpdateAccountPassword"), s.updateAccountPassword).toString();
    s.feedbackEmail = ini.value(QStringLiteral("FeedbackEmail"), s.feedbackEmail).toString();
    // toInt yields 0 for text that is not a number, so a bad entry becomes 0, not the default.
    s.connectAttemptMs = ini.value(QStringLiteral("ConnectAttemptMs"), s.connectAttemptMs).toInt();
    s.versionReplyMs = ini.value(QStringLiteral("VersionReplyMs"), s.versionReplyMs).toInt();
    s.versionCheckLingerMs =
        ini.value(QStringLiteral("VersionCheckLingerMs"), s.versionCheckLingerMs).toInt();
    ini.endGroup();
    return s;
}

} // namespace gloomveil
