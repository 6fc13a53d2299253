/*
 * Decides whether the sign-up may try to reach the server. CheckConnection3 reads this machine's
 * interfaces into InterfaceSummary records and passes them, with the socket state and server host,
 * to internetAvailable. That function first accepts a connected socket or a loopback host, and
 * only then scans the interfaces.
 */
#include "InternetCheck.h"

#include "ServerAddress.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace gloomveil {

namespace {

bool isLoopbackHost(const QString& serverHost) {
    const auto address = parseServerAddress(serverHost);
    // When the text parses as a server address, only its host part is checked; otherwise the whole
    // trimmed text is checked.
    const QString host = address ? address->host : serverHost.trimmed();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

} // namespace

bool internetAvailable(bool socketConnected, const QString& serverHost,
                       const QList<InterfaceSummary>& interfaces) {
    if (socketConnected || isLoopbackHost(serverHost))
        return true;
    for (const InterfaceSummary& i : interfaces) {
        if (i.up && i.running && !i.loopback && i.hasAddress)
            return true;
    }
    return false;
}

bool CheckConnection3(bool socketConnected, const QString& serverHost) {
    QList<InterfaceSummary> summaries;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        summaries.append(
            {flags.testFlag(QNetworkInterface::IsUp), flags.testFlag(QNetworkInterface::IsRunning),
             flags.testFlag(QNetworkInterface::IsLoopBack), !i.addressEntries().isEmpty()});
    }
    return internetAvailable(socketConnected, serverHost, summaries);
}

} // namespace gloomveil
