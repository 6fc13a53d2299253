#pragma once

#include "HomeFolder.h"

#include <QTemporaryDir>

namespace gloomveil::test {

/// A fresh, empty home folder for one test, removed afterwards.
class TempHome {
public:
    TempHome();

    HomeFolder home() const { return HomeFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    /// Writes a text file (single-byte) below the home.
    void write(const QString& name, const QByteArray& content) const;
    /// The file's bytes; empty when it does not exist.
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

} // namespace gloomveil::test
