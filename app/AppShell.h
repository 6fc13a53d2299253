#pragma once

#include "ProgramShell.h"

#include <functional>

namespace gloomveil {

/// The real program shell: the desktop's web handler, and the end of the run.
class AppShell : public ProgramShell {
public:
    void openWebAddress(const QString& address) override;
    /// Runs just before the end: the display mode goes back to the desktop's.
    void setBeforeEnd(std::function<void()> beforeEnd) { m_beforeEnd = std::move(beforeEnd); }

protected:
    void onEndProgram() override;

private:
    std::function<void()> m_beforeEnd;
};

} // namespace gloomveil
