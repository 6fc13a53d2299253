#include "WireText.h"

#include <algorithm>

namespace gloomveil {

bool isSingleByteText(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

} // namespace gloomveil
