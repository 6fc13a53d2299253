#pragma once

#include <QString>

namespace gloomveil {

/// Text for display from the protocol's line breaks: the protocol breaks
/// lines with CR, a few texts with CR LF; widgets break at LF. A CR LF is one
/// line end, as is a lone CR or LF.
inline QString displayLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace gloomveil
