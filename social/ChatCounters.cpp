/*
 * Raises or zeroes one of three counters and emits changed; an index outside 0–2 throws in at()
 * before anything is emitted.
 */
#include "ChatCounters.h"

namespace gloomveil {

void ChatCounters::increment(int which) {
    ++m_values.at(static_cast<size_t>(which));
    emit changed(which);
}

void ChatCounters::ClearNewMessages(int which) {
    m_values.at(static_cast<size_t>(which)) = 0;
    emit changed(which);
}

} // namespace gloomveil
