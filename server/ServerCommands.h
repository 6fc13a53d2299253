#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace gloomveil::server {

class ClientConnection;

/// The keywords a client may send and the handler that serves each. Every
/// handler registers its own keywords here at start-up, so the hub never
/// names them.
class ServerCommands {
public:
    using Handler = std::function<void(ClientConnection&, const QString& arguments)>;

    /// Throws std::logic_error when the keyword is taken already: two
    /// handlers for one keyword is a fault of the build, not of a client.
    void add(const QString& keyword, Handler handler);
    /// Hands the text to the keyword's handler; false when nobody serves it.
    bool dispatch(ClientConnection& connection, const QString& keyword,
                  const QString& arguments) const;
    /// Every keyword served.
    QStringList keywords() const { return m_handlers.keys(); }

private:
    QHash<QString, Handler> m_handlers;
};

/// A member function as a table entry.
template <typename Owner>
ServerCommands::Handler serve(Owner& owner,
                              void (Owner::*member)(ClientConnection&, const QString&)) {
    return [&owner, member](ClientConnection& c, const QString& arguments) {
        (owner.*member)(c, arguments);
    };
}

/// A member function that takes no arguments as a table entry.
template <typename Owner>
ServerCommands::Handler serve(Owner& owner, void (Owner::*member)(ClientConnection&)) {
    return [&owner, member](ClientConnection& c, const QString&) { (owner.*member)(c); };
}

} // namespace gloomveil::server
