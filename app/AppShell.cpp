#include "AppShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace gloomveil {

void AppShell::openWebAddress(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

void AppShell::onEndProgram() {
    if (m_beforeEnd)
        m_beforeEnd();
    // Leaves every running event loop, nested dialogs included; code that
    // resumes behind them sees hasEnded() and stops.
    QCoreApplication::exit(0);
}

} // namespace gloomveil
