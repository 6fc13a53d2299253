#pragma once

#include <QString>
#include <QStringList>

namespace gloomveil {

/// Where the program finds its files. The program data (pictures, sounds,
/// signatures, key, news deliveries) is read-only; ip.txt, the logs, the
/// recordings, settings.ini, the shown news and the single-instance lock are
/// the writable files of the home. A program folder as the build writes it
/// is all three at once; an installed program keeps its data under
/// share/gloomveil, its control library under lib/gloomveil and its home in
/// the user's data folder.
class HomeFolder {
public:
    /// One folder for data, writable files and the control library.
    explicit HomeFolder(QString root);
    HomeFolder(QString dataRoot, QString writableRoot, QString libraryFolder);

    /// The home is `--home DIR` on the command line, else GLOOMVEIL_HOME,
    /// else the executable's folder when it is no installed program and can be
    /// written, else userDataFolder (when empty: the executable's folder).
    /// The data is read from the home when it holds a copy of the program
    /// data, else from the installed data folder next to the executable, else
    /// from the executable's folder.
    static HomeFolder resolve(const QStringList& arguments, const QString& environmentValue,
                              const QString& executableFolder,
                              const QString& userDataFolder = QString());

    /// The folder of the writable files.
    const QString& root() const { return m_root; }
    const QString& dataRoot() const { return m_dataRoot; }
    /// Where the control library lies.
    const QString& libraryFolder() const { return m_libraryFolder; }

    /// A read-only program file; name may hold sub-folders ("sounds/x.wav").
    QString filePath(const QString& name) const;
    /// A writable file of the home.
    QString writablePath(const QString& name) const;

private:
    QString m_dataRoot;
    QString m_root;
    QString m_libraryFolder;
};

} // namespace gloomveil
