#pragma once

#include "ProgramShell.h"

namespace gloomveil {

/// The real program shell: the desktop's web handler, and the end of the run.
class AppShell : public ProgramShell {
public:
    void openWebAddress(const QString& address) override;

protected:
    void onEndProgram() override;
};

} // namespace gloomveil
