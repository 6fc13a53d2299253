/*
 * Opens the spell practice modally over the game screen. open gives up while the player is dead or
 * no item is selected, shows the item's information, builds the window from the screen's mana bar
 * and places it; close rejects the running window.
 */
#include "PracticeController.h"

#include "GameTabs.h"
#include "MapPart.h"
#include "VitalsPanel.h"
#include "WidgetPlacement.h"
#include "frmGame.h"
#include "frmPractice.h"

#include <QProgressBar>
#include <QPushButton>

namespace gloomveil {

namespace {

// The window sits over the tab area, its top above the direction pad.
constexpr int AboveNorthTwips = 830;
constexpr int RightOfMessagesTwips = 220;

} // namespace

PracticeController::PracticeController(Needs needs)
    : m_needs(std::move(needs)) {}

void PracticeController::open() {
    frmGame* screen = m_needs.screen.get();
    if (!screen || m_window)
        return;
    if ((m_needs.playerDead && m_needs.playerDead()) ||
        (m_needs.selectedItem && m_needs.selectedItem().isEmpty()))
        return;
    if (m_needs.showInformation)
        m_needs.showInformation();
    // The screen is looked up again after showInformation, and the open stops if it is gone by
    // then.
    if (!(screen = m_needs.screen.get()))
        return;

    VitalsPanel& vitals = screen->vitals();
    QPointer<QProgressBar> mana = vitals.prgMana();
    frmPractice::Needs needs;
    needs.mana = mana->value();
    needs.manaMaximum = mana->maximum();
    // The screen may go while the window is up (a disconnect): then the
    // practised mana has no bar to go to.
    needs.setGameMana = [this, mana](int value) {
        // Adding the difference leaves the bar at value: a bar at 40 and a value of 55 give
        // addMana(15).
        if (frmGame* loaded = m_needs.screen.get(); loaded && mana)
            loaded->vitals().addMana(std::int64_t{value} - mana->value());
    };
    needs.playSound = m_needs.playSound;
    if (m_clockFactory)
        needs.clock = m_clockFactory();
    m_window = new frmPractice(std::move(needs), screen);

    const QWidget* north = screen->mapPart() ? screen->mapPart()->directionButton(StepDirection::North) : nullptr;
    const QWidget* messages = screen->tabs().Tellarine1();
    // The window is moved in global coordinates, so the offsets measured inside the screen are
    // shifted by the screen's origin.
    const QPoint origin = screen->mapToGlobal(QPoint(0, 0));
    const int top = (north ? north->mapTo(screen, QPoint(0, 0)).y() : 0) -
                    twipsToPixels(AboveNorthTwips);
    const int left = (messages ? messages->mapTo(screen, QPoint(0, 0)).x() : 0) +
                     twipsToPixels(RightOfMessagesTwips);
    m_window->move(origin + QPoint(left, top));

    m_window->startSweep();
    m_window->exec();
    // exec may return with the window already deleted; the QPointer is then null and nothing is
    // deleted.
    if (m_window)
        delete m_window.data();
    if ((screen = m_needs.screen.get()))
        screen->ResetFocus();
}

frmPractice* PracticeController::window() const {
    return m_window;
}

void PracticeController::close() {
    // Rejecting ends the exec in open, which then deletes the window.
    if (m_window)
        m_window->reject();
}

} // namespace gloomveil
