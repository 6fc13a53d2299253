/*
 * Maps each client keyword to one handler: add throws on a repeat before inserting, so the first
 * handler stays, and dispatch calls the handler found by exact, case-sensitive key.
 */
#include "ServerCommands.h"

#include <stdexcept>

namespace gloomveil::server {

void ServerCommands::add(const QString& keyword, Handler handler) {
    if (m_handlers.contains(keyword))
        throw std::logic_error("the keyword " + keyword.toStdString() + " is served twice");
    m_handlers.insert(keyword, std::move(handler));
}

bool ServerCommands::dispatch(ClientConnection& connection, const QString& keyword,
                              const QString& arguments) const {
    const auto it = m_handlers.constFind(keyword);
    if (it == m_handlers.constEnd())
        return false;
    it.value()(connection, arguments);
    return true;
}

} // namespace gloomveil::server
