/*
 * Loads the control library from the program folder as a Qt plugin and asks its factory for a
 * control by class name. The steps run in a fixed order: find the file, load it, cast its root
 * object to the factory interface, and create the named control. Each failing step returns a
 * Result with a null control and a message naming the path. Only a created control comes back with
 * an empty error.
 */
#include "ControlLoader.h"

#include "ControlFactoryInterface.h"

#include <QDir>
#include <QPluginLoader>

#include <utility>

namespace gloomveil::pellorin {

namespace {

ControlLoader::Result failure(QString error) {
    return {nullptr, std::move(error)};
}

} // namespace

ControlLoader::ControlLoader(QString programFolder)
    : m_programFolder(std::move(programFolder)) {}

ControlLoader::Result ControlLoader::create(const QString& className, QWidget* parent) const {
    const QDir folder(m_programFolder);
    // The loader adds the platform's prefix and suffix, and leaves the file
    // name empty when no such library exists.
    QPluginLoader loader(folder.absoluteFilePath(LibraryName));
    const QString path = QDir::toNativeSeparators(loader.fileName());
    if (loader.fileName().isEmpty())
        return failure(QStringLiteral("The control library \"%1\" was not found in %2.")
                           .arg(LibraryName, QDir::toNativeSeparators(folder.absolutePath())));

    QObject* root = loader.instance();
    if (!root)
        return failure(QStringLiteral("The control library %1 could not be loaded: %2")
                           .arg(path, loader.errorString()));

    // qobject_cast succeeds only when the plugin's root object declares the same interface id, so
    // a library built for another interface id fails here with a message instead of being called.
    auto* factory = qobject_cast<ControlFactoryInterface*>(root);
    if (!factory)
        return failure(
            QStringLiteral("%1 is not a control library this program can use.").arg(path));

    QWidget* control = factory->createControl(className, parent);
    if (!control)
        return failure(
            QStringLiteral("The control library %1 has no control \"%2\".").arg(path, className));
    return {control, QString()};
}

} // namespace gloomveil::pellorin
