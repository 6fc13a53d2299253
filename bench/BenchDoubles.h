#pragma once

#include "ProgramShell.h"
#include "UserDialogs.h"

#include <QString>

namespace gloomveil::bench {

/// Dialogs that never open: a benchmark must not block on a modal window.
/// It counts what would have been shown, so a run can tell that its input
/// produced no error reports.
class SilentDialogs : public UserDialogs {
public:
    bool showMessage(const QString&, bool, int, int) override {
        ++shown;
        return true;
    }
    void messageBox(const QString&) override { ++shown; }

    int shown = 0;
};

/// A shell whose end of program is only the flag the base class keeps, so a
/// benchmark that hits a fatal path stops feeding input instead of exiting.
class SilentShell : public ProgramShell {
public:
    void openWebAddress(const QString&) override {}

protected:
    void onEndProgram() override {}
};

} // namespace gloomveil::bench
