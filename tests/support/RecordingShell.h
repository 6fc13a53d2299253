#pragma once

#include "ProgramShell.h"

#include <QStringList>

namespace gloomveil::test {

/// A program shell that records what the program asked of it instead of
/// ending the test process or opening a browser.
class RecordingShell : public ProgramShell {
public:
    void openWebAddress(const QString& address) override { openedAddresses.append(address); }
    /// Lets the program run on after it ended: the fuzz target keeps one
    /// client across inputs.
    void reopen() { clearEnded(); }

    int endCount = 0;
    QStringList openedAddresses;

protected:
    void onEndProgram() override { ++endCount; }
};

} // namespace gloomveil::test
