#pragma once

#include "GameScreenLink.h"
#include "PracticeClock.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace gloomveil {

class frmPractice;

/// Opens the spell practice from the game screen's Practice button and
/// closes it when the screen goes. The practice itself is the window's.
class PracticeController {
public:
    struct Needs {
        const LoadedScreen& screen;
        /// The player is dead: the practice waits for the respawn.
        std::function<bool()> playerDead;
        /// sSelectedItem: empty when nothing is selected.
        std::function<QString()> selectedItem;
        /// Shows the selected item's information, as its Information button.
        std::function<void()> showInformation;
        std::function<void(const QString&)> playSound; // never throws
    };

    explicit PracticeController(Needs needs);

    /// cmdPractice: the window opens over the screen and runs modally until
    /// it is closed. Nothing happens while the player is dead or nothing is
    /// selected.
    void open();
    /// The open window, or null.
    frmPractice* window() const;
    /// The screen is going: the window closes with it.
    void close();
    /// Where the next windows' clocks come from; tests give their own.
    void setClockFactory(std::function<std::unique_ptr<PracticeClock>()> factory) {
        m_clockFactory = std::move(factory);
    }

private:
    Needs m_needs;
    QPointer<frmPractice> m_window;
    std::function<std::unique_ptr<PracticeClock>()> m_clockFactory;
};

} // namespace gloomveil
