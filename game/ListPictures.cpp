#include "ListPictures.h"

#include "Conversions.h"

#include <cmath>
#include <limits>

namespace gloomveil {

int ListPictures::numberOf(const QString& text) {
    // Not ToLong: a number past 32 bits raises there, and a redraw must not.
    const double value = ToDouble(text);
    if (!(value >= 1.0) || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(std::lround(value));
}

} // namespace gloomveil
