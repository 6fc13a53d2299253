/*
 * Splits one line into host and port. A bracketed form is read first, then a line with exactly one
 * colon as host:port; anything else becomes the host with the default port. A bad port gives
 * nothing rather than the default.
 */
#include "ServerAddress.h"

namespace gloomveil {

namespace {

std::optional<quint16> parsePort(const QString& text) {
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // Zero and values above 65535 are refused, so the cast below never narrows a value.
    if (!ok || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<quint16>(value);
}

} // namespace

std::optional<ServerAddress> parseServerAddress(const QString& line) {
    const QString text = line.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        // close is -1 when there is no "]" and 1 for "[]", both refused; "[::1]:9000" gives close
        // 4, host "::1" and port 9000.
        if (close < 2)
            return std::nullopt;
        ServerAddress address{text.mid(1, close - 1), ServerAddress::DefaultPort};
        const QString rest = text.mid(close + 1);
        if (rest.isEmpty())
            return address;
        // Text after "]" must be a port: "[::1]x" gives nothing.
        if (!rest.startsWith(QLatin1Char(':')))
            return std::nullopt;
        const auto port = parsePort(rest.mid(1));
        if (!port)
            return std::nullopt;
        address.port = *port;
        return address;
    }

    // More than one colon without brackets is a bare IPv6 address.
    if (text.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const auto port = parsePort(text.mid(colon + 1));
        // A leading colon, as in ":80", leaves no host and is refused.
        if (colon == 0 || !port)
            return std::nullopt;
        return ServerAddress{text.left(colon), *port};
    }
    return ServerAddress{text, ServerAddress::DefaultPort};
}

} // namespace gloomveil
