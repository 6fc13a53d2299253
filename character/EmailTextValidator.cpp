/*
 * Accepts e-mail text only when every character fits in one byte and is either "@" or passes
 * IsAllowedChar; any other character makes it Invalid.
 */
#include "EmailTextValidator.h"

#include "Conversions.h"

namespace gloomveil {

QValidator::State EmailTextValidator::validate(QString& input, int&) const {
    for (const QChar c : input) {
        const char16_t code = c.unicode();
        if (code > 0xFF || (code != u'@' && !IsAllowedChar(code)))
            return Invalid;
    }
    return Acceptable;
}

} // namespace gloomveil
