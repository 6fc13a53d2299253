#pragma once

#include <QElapsedTimer>

namespace gloomveil::server {

/// Milliseconds on a clock that only runs forward, from the first call:
/// for floods, refills, stamina and charges, which only compare times.
inline qint64 steadyMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace gloomveil::server
