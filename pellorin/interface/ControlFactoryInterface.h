#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

namespace gloomveil::pellorin {

/// What a control library offers its host: controls created by class name.
/// Shared between the library and the host; neither links the other.
class ControlFactoryInterface {
public:
    virtual ~ControlFactoryInterface() = default;

    /// The class names this library can create, such as "ctlTellarine.Tellarine".
    virtual QStringList classNames() const = 0;

    /// A new control of that class as a child of parent, or nullptr when the
    /// library has no such class. The host owns the control through parent.
    virtual QWidget* createControl(const QString& className, QWidget* parent) = 0;
};

} // namespace gloomveil::pellorin

#define GloomveilControlFactory_iid "org.gloomveil.pellorin.ControlFactoryInterface/1.0"
Q_DECLARE_INTERFACE(gloomveil::pellorin::ControlFactoryInterface, GloomveilControlFactory_iid)
