#pragma once

#include <QString>

#include <optional>

namespace gloomveil {

/// Where the game server listens.
struct ServerAddress {
    static constexpr quint16 DefaultPort = 1007;

    QString host;
    quint16 port = DefaultPort;

    friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};

/// Reads the first line of ip.txt: "host", "host:port" or "[v6]:port"; a bare
/// IPv6 address is a host without a port. Nothing when the line is blank or
/// the port is not a number from 1 to 65535.
std::optional<ServerAddress> parseServerAddress(const QString& line);

} // namespace gloomveil
