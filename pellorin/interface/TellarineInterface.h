#pragma once

#include <QString>
#include <QtGlobal>
#include <QtPlugin>

namespace gloomveil::pellorin {

/// The class name a host asks the control library for.
inline const QString TellarineClassName = QStringLiteral("ctlTellarine.Tellarine");

/// Colour of a message given without one: 0x00BBGGRR 255, pure red.
inline constexpr qint32 DefaultMessageColour = 255;

/// The one method a host calls on the scrolling-messages control. Its settings
/// are Qt properties of the control widget (NumberofLines, lTotalQueued...).
class TellarineInterface {
public:
    virtual ~TellarineInterface() = default;

    /// Queues one message; the control keeps its own copy. Returns at once
    /// unless the control's queue is full, then waits (events running) until
    /// the control's tick has made room.
    virtual void AddText(const QString& sText, qint32 lColour = DefaultMessageColour) = 0;
};

} // namespace gloomveil::pellorin

#define GloomveilTellarine_iid "org.gloomveil.pellorin.TellarineInterface/1.0"
Q_DECLARE_INTERFACE(gloomveil::pellorin::TellarineInterface, GloomveilTellarine_iid)
