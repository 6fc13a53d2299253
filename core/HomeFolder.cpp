/*
 * Works out where the program reads its data, writes its files and finds its control library.
 * resolve looks for the marker file in the installed layout beside the executable. It then takes
 * an explicit home from the command line or environment, and otherwise picks the executable's
 * folder or the user's data folder. The constructors clean each path, and filePath and
 * writablePath join names onto the chosen roots.
 */
#include "HomeFolder.h"

#include "InstallLayout.h"

#include <QDir>
#include <QFileInfo>

namespace gloomveil {

namespace {

/// The signing key: every folder that holds the program data has it.
const QString DataMarker = QStringLiteral("Gloomveil.pub");

bool holdsProgramData(const QString& folder) {
    return QFileInfo::exists(folder + QLatin1Char('/') + DataMarker);
}

QString below(const QString& folder, const char* relative) {
    return QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(relative));
}

// The first "--home DIR" or "--home=DIR" on the command line wins over the environment; a trailing
// "--home" with nothing after it is skipped. Relative paths become absolute against the current
// directory, e.g. "--home=games" run from /tmp gives /tmp/games.
QString overrideFrom(const QStringList& arguments, const QString& environmentValue) {
    const QString option = QStringLiteral("--home");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == option && i + 1 < arguments.size())
            return QDir(arguments.at(i + 1)).absolutePath();
        if (argument.startsWith(option + QLatin1Char('=')))
            return QDir(argument.mid(option.size() + 1)).absolutePath();
    }
    if (!environmentValue.isEmpty())
        return QDir(environmentValue).absolutePath();
    return {};
}

} // namespace

HomeFolder::HomeFolder(QString root)
    : HomeFolder(root, root, root) {}

HomeFolder::HomeFolder(QString dataRoot, QString writableRoot, QString libraryFolder)
    : m_dataRoot(QDir::cleanPath(dataRoot))
    , m_root(QDir::cleanPath(writableRoot))
    , m_libraryFolder(QDir::cleanPath(libraryFolder)) {}

HomeFolder HomeFolder::resolve(const QStringList& arguments, const QString& environmentValue,
                               const QString& executableFolder, const QString& userDataFolder) {
    const QString installedData = below(executableFolder, install::DataFromBinaries);
    const bool installed = holdsProgramData(installedData);
    const QString data = installed ? installedData : executableFolder;
    const QString library =
        installed ? below(executableFolder, install::LibraryFromBinaries) : executableFolder;

    const QString chosen = overrideFrom(arguments, environmentValue);
    // A chosen home serves as the data folder only when it holds the marker; the library always
    // follows the executable's layout.
    if (!chosen.isEmpty())
        return HomeFolder(holdsProgramData(chosen) ? chosen : data, chosen, library);

    // An installed program's folders belong to the system, even to root: the
    // home is the user's. A program folder unpacked somewhere writable keeps
    // everything together, as it always has.
    const bool ownFolder =
        !installed && (userDataFolder.isEmpty() || QFileInfo(executableFolder).isWritable());
    return HomeFolder(data, ownFolder ? executableFolder : userDataFolder, library);
}

QString HomeFolder::filePath(const QString& name) const {
    return m_dataRoot + QLatin1Char('/') + name;
}

QString HomeFolder::writablePath(const QString& name) const {
    return m_root + QLatin1Char('/') + name;
}

} // namespace gloomveil
