/*
 * Builds the paths of Commands.log and LogIn.log under the home's writable root and hands each
 * entry to appendLine or truncateFile; the HomeFolder is held by reference and must outlive this
 * object.
 */
#include "LogFiles.h"

#include "HomeFolder.h"
#include "TextFiles.h"

namespace gloomveil {

LogFiles::LogFiles(const HomeFolder& home)
    : m_home(home) {}

QString LogFiles::commandsLogPath() const {
    return m_home.writablePath(QStringLiteral("Commands.log"));
}

QString LogFiles::loginLogPath() const {
    return m_home.writablePath(QStringLiteral("LogIn.log"));
}

void LogFiles::appendCommand(const QString& text) const {
    appendLine(commandsLogPath(), text);
}

void LogFiles::appendLogin(const QString& text) const {
    appendLine(loginLogPath(), text);
}

void LogFiles::emptyLoginLog() const {
    truncateFile(loginLogPath());
}

} // namespace gloomveil
