#pragma once

namespace gloomveil {

/// What raiseOpenFileLimit found and left in force.
struct OpenFileLimit {
    long soft = -1; // the soft limit now in force; -1 when it cannot be read
    long hard = -1; // the most an unprivileged process may raise it to
};

/// Raises this process's soft limit on open files to at least wanted, as
/// far as the hard limit allows; never lowers it. A process holding one
/// socket per player needs more than the 1 024 many systems start it with.
OpenFileLimit raiseOpenFileLimit(long wanted);

} // namespace gloomveil
