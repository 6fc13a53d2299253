/*
 * Builds the texts the client sends before a session, the version check and the login line, plus
 * the window caption, all from the Version constants, and picks the server host from the first
 * line of ip.txt.
 */
#include "LoginTexts.h"

#include "Conversions.h"
#include "Version.h"
#include "WireText.h"

namespace gloomveil {

QString versionForServer() {
    return VersionText(version::Major, version::Minor, version::Revision);
}

QString programCaption() {
    return QStringLiteral("Gloomveil - v%1.%2.%3")
        .arg(version::Major)
        .arg(version::Minor)
        .arg(version::Revision);
}

QString versionCheckText() {
    return QStringLiteral("HI:~V") + versionForServer() + QLatin1Char('#');
}

// Example: user " grim " and password "pw" without clearing give "LOGIN:GRIM~PW~NoClear~V", then
// the version and "#".
QString loginText(const QString& user, const QString& password, bool clearOtherSession) {
    return QStringLiteral("LOGIN:") + upperSingleByte(TrimOrEmpty(user)) + QLatin1Char('~') +
           upperSingleByte(TrimOrEmpty(password)) +
           (clearOtherSession ? QStringLiteral("~clear~V") : QStringLiteral("~NoClear~V")) +
           versionForServer() + QLatin1Char('#');
}

QString serverHostFromIpFile(const QString& firstLine, const QString& defaultHost) {
    // A non-blank line is returned untrimmed, spaces and all.
    return TrimOrEmpty(firstLine).isEmpty() ? defaultHost : firstLine;
}

} // namespace gloomveil
