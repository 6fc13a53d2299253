#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>

class QWidget;

namespace gloomveil {

struct SessionState;

/// Stands in for switching the desktop's resolution: it records the size
/// asked for and gives our own windows that size. The user's desktop is
/// never changed. With "NORES" on the command line nothing happens at all.
class DisplayMode : public QObject {
    Q_OBJECT
public:
    DisplayMode(SessionState& state, bool noRes, QObject* parent = nullptr);

    /// True when the command line holds the switch "NORES".
    static bool noResRequested(const QStringList& arguments);

    /// Records the desktop's present size in SavedScreenWidth and
    /// SavedScreenHeight (pixels), as start-up does before switching.
    void saveScreenSize(const QSize& screenSize);

    /// The mode becomes width by height: windows that follow the mode are
    /// sized to it. Does nothing under NORES.
    void SetDisplayMode(int width, int height);

    /// SetDisplayMode with the saved size.
    void RestoreDisplayMode();

    /// The size last set; invalid when none was (always so under NORES).
    QSize currentSize() const { return m_current; }
    bool noRes() const { return m_noRes; }

    /// The window takes the mode's size now and at every change.
    void follow(QWidget* window);

signals:
    void modeChanged(const QSize& size);

private:
    SessionState& m_state;
    bool m_noRes;
    QSize m_current;
    QList<QPointer<QWidget>> m_windows;
};

} // namespace gloomveil
