#include "WireText.h"

#include <algorithm>

namespace gloomveil {

bool isSingleByteText(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QString upperSingleByte(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        const char16_t u = c.unicode();
        // 0xF7 is the division sign (its place in the capitals holds the
        // multiplication sign); 0xFF and 0xDF have no single-byte capital.
        const bool lowerAscii = u >= u'a' && u <= u'z';
        const bool lowerAccented = u >= 0xE0 && u <= 0xFE && u != 0xF7;
        if (lowerAscii || lowerAccented)
            c = QChar(static_cast<char16_t>(u - 0x20));
    }
    return upper;
}

} // namespace gloomveil
