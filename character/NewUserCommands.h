#pragma once

#include <QString>

#include <functional>

namespace gloomveil {

class InformationList;
class frmClientMain;
struct SessionState;

/// The name NEWUSERADDED announces: the text after the first ":", "" when
/// there is none.
QString newUserAddedName(const QString& text);

/// NEWUSERADDED: the account exists; the sign-up's connection is closed and
/// the player is told to log in.
class NewUserCommands {
public:
    struct Parts {
        SessionState& state;
        InformationList& infoList;
        frmClientMain& lobby;
        std::function<void()> disconnect; // the lobby's Disconnect
    };

    explicit NewUserCommands(Parts parts)
        : m_parts(std::move(parts)) {}

    void onNewUserAdded(const QString& text);

private:
    Parts m_parts;
};

} // namespace gloomveil
