#include "HomeFolder.h"

#include <QDir>

namespace gloomveil {

HomeFolder::HomeFolder(QString root)
    : m_root(QDir::cleanPath(std::move(root))) {}

HomeFolder HomeFolder::resolve(const QStringList& arguments, const QString& environmentValue,
                               const QString& executableFolder) {
    const QString option = QStringLiteral("--home");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == option && i + 1 < arguments.size())
            return HomeFolder(QDir(arguments.at(i + 1)).absolutePath());
        if (argument.startsWith(option + QLatin1Char('=')))
            return HomeFolder(QDir(argument.mid(option.size() + 1)).absolutePath());
    }
    if (!environmentValue.isEmpty())
        return HomeFolder(QDir(environmentValue).absolutePath());
    return HomeFolder(executableFolder);
}

QString HomeFolder::filePath(const QString& name) const {
    return m_root + QLatin1Char('/') + name;
}

} // namespace gloomveil
