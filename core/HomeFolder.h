#pragma once

#include <QString>
#include <QStringList>

namespace gloomveil {

/// The program's folder: everything the program reads and writes at run time
/// (ip.txt, logs, recordings, Resources, sounds, news files) lives under it.
class HomeFolder {
public:
    explicit HomeFolder(QString root);

    /// `--home DIR` on the command line, else GLOOMVEIL_HOME, else the
    /// executable's folder.
    static HomeFolder resolve(const QStringList& arguments, const QString& environmentValue,
                              const QString& executableFolder);

    const QString& root() const { return m_root; }

    /// A path below the home folder; name may hold sub-folders ("sounds/x.wav").
    QString filePath(const QString& name) const;

private:
    QString m_root;
};

} // namespace gloomveil
