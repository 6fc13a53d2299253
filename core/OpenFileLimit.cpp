/*
 * Reads RLIMIT_NOFILE, raises the soft limit toward wanted within the hard limit, and reports what
 * is in force.
 */
#include "OpenFileLimit.h"

#include <sys/resource.h>

#include <algorithm>

namespace gloomveil {

OpenFileLimit raiseOpenFileLimit(long wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return {};
    const auto asLong = [](rlim_t value) {
        return value == RLIM_INFINITY ? -1L : static_cast<long>(value);
    };
    // E.g. soft 1024, hard 4096 and wanted 8192 set 4096; a negative wanted becomes 0 and changes
    // nothing, and a failed setrlimit leaves the old soft value reported.
    const rlim_t want = static_cast<rlim_t>(std::max(0L, wanted));
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < want) {
        const rlim_t raised =
            limit.rlim_max == RLIM_INFINITY ? want : std::min(want, limit.rlim_max);
        rlimit next = limit;
        next.rlim_cur = raised;
        if (setrlimit(RLIMIT_NOFILE, &next) == 0)
            limit.rlim_cur = raised;
    }
    return {asLong(limit.rlim_cur), asLong(limit.rlim_max)};
}

} // namespace gloomveil
