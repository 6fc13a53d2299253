/*
 * Answers the host's factory requests; the Tellarine class name is the only name it knows, and any
 * other name yields nullptr.
 */
#include "PellorinPlugin.h"

#include "Tellarine.h"
#include "TellarineInterface.h"

namespace gloomveil::pellorin {

QStringList PellorinPlugin::classNames() const {
    return {TellarineClassName};
}

QWidget* PellorinPlugin::createControl(const QString& className, QWidget* parent) {
    if (className == TellarineClassName)
        return new Tellarine(parent);
    return nullptr;
}

} // namespace gloomveil::pellorin
