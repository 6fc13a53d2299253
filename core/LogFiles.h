#pragma once

#include <QString>

namespace gloomveil {

class HomeFolder;

/// The two diagnostic logs in the home folder, one entry per CR LF line, each
/// opened and closed per entry. A log that cannot be written loses the entry;
/// logging never stops the program.
class LogFiles {
public:
    explicit LogFiles(const HomeFolder& home);

    QString commandsLogPath() const;
    QString loginLogPath() const;

    void appendCommand(const QString& text) const;
    void appendLogin(const QString& text) const;
    void emptyLoginLog() const;

private:
    const HomeFolder& m_home;
};

} // namespace gloomveil
