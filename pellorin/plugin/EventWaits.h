#pragma once

namespace gloomveil::pellorin {

// The control's own points where pending user-interface events run. The
// library links nothing of the client, so it cannot use the client's helpers.

/// Runs the events that are pending now.
void runPendingEvents();

/// Blocks until at least one event arrives, then runs what is pending.
void waitForEvents();

} // namespace gloomveil::pellorin
