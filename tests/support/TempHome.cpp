/*
 * Creates a unique per-test directory under the system temp path and reads and writes files in it
 * by relative name.
 */
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gloomveil::test {

TempHome::TempHome()
    : m_dir(QDir::tempPath() + QStringLiteral("/gloomveil-home-XXXXXX")) {}

void TempHome::write(const QString& name, const QByteArray& content) const {
    const QString path = filePath(name);
    // Parent folders are created first, so names such as Resources/x.jpg work in an empty home.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open writes nothing and reports nothing.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray TempHome::read(const QString& name) const {
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace gloomveil::test
