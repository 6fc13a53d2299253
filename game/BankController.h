#pragma once

#include "GameScreenLink.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace gloomveil {

class CommandSender;
class UserDialogs;
class frmRozedaBank;

/// The bank and stolen gold: the bank window opened on the bank's square,
/// its deposits and withdrawals reported with "BANK:", the step east out of
/// the bank when it closes, and ST_GOLD and TK_GOLD. The balances the
/// client keeps between visits are the game screen's gold labels.
class BankController {
public:
    struct Needs {
        CommandSender& sender;
        UserDialogs& dialogs;
        const LoadedScreen& screen;
        std::function<void(const QString&)> playSound; // never throws
    };

    explicit BankController(Needs needs);
    ~BankController();

    /// A location update put the player on the bank's square: the window
    /// opens over the game screen (again, fresh, if it was open).
    void open();
    /// The bank window while it is open, else null.
    frmRozedaBank* window() const;
    /// The server has set the game screen's gold labels (entering the world
    /// in the bank, or its answer to a report it refused): an open window
    /// shows them, so the next transaction starts from the true balances.
    void balancesSet();

    void onStolenFrom(const QString& text); // ST_GOLD
    void onStoleFrom(const QString& text);  // TK_GOLD

    /// The game screen goes (the session ended): the bank closes, no step.
    void screenUnloading();

private:
    void ok();
    void leave();
    void close();

    Needs m_needs;
    QPointer<frmRozedaBank> m_window;
};

} // namespace gloomveil
