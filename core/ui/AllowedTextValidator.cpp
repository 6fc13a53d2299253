/*
 * The whole input is accepted only when every character is single-byte and allowed; Intermediate
 * is never returned.
 */
#include "AllowedTextValidator.h"

#include "Conversions.h"

namespace gloomveil {

QValidator::State AllowedTextValidator::validate(QString& input, int&) const {
    for (const QChar c : input) {
        if (c.unicode() > 0xFF || !IsAllowedChar(c.unicode()))
            return Invalid;
    }
    return Acceptable;
}

} // namespace gloomveil
