#pragma once

#include "ControlFactoryInterface.h"

#include <QObject>

namespace gloomveil::pellorin {

/// The library's entry point: the host loads it as a Qt plugin and asks it
/// for controls by class name.
class PellorinPlugin : public QObject, public ControlFactoryInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID GloomveilControlFactory_iid FILE "pellorin.json")
    Q_INTERFACES(gloomveil::pellorin::ControlFactoryInterface)

public:
    QStringList classNames() const override;
    QWidget* createControl(const QString& className, QWidget* parent) override;
};

} // namespace gloomveil::pellorin
