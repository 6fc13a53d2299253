#pragma once

#include <QList>
#include <QString>

namespace gloomveil {

/// What the check needs to know of one network interface.
struct InterfaceSummary {
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;
};

/// Whether the sign-up can hope to reach the server: the socket is already
/// connected; or the server is on this machine (a loopback name or address);
/// or some interface other than loopback is up, running and has an address.
bool internetAvailable(bool socketConnected, const QString& serverHost,
                       const QList<InterfaceSummary>& interfaces);

/// The same for this machine's interfaces (`CheckConnection3`).
bool CheckConnection3(bool socketConnected, const QString& serverHost);

} // namespace gloomveil
