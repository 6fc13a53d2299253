#include "SignUpHandler.h"

#include "AccountStore.h"
#include "CharacterRules.h"
#include "ClientConnection.h"
#include "ClientTexts.h"
#include "ServerParts.h"
#include "ServerTexts.h"

namespace gloomveil::server {

void SignUpHandler::newUser(ClientConnection& connection, const QString& arguments) {
    const std::optional<SignUpRecord> record = parseNewUser(arguments);
    if (!record)
        return;
    // A name we cannot take is answered like a taken one: the player is
    // asked to try another.
    if (userNameProblem(record->userName)) {
        connection.send(userNameInUse(record->userName));
        return;
    }
    if (const std::optional<QString> problem = signUpProblem(*record)) {
        connection.send(
            messageBox(QStringLiteral("Your character could not be created: ") + *problem));
        return;
    }
    // The address we saw the sign-up come from, not the one the record claims.
    switch (m_parts.store.createAccount(*record, connection.peerAddress())) {
    case AccountStore::CreateResult::Created:
        connection.send(newUserAdded(record->userName));
        return;
    case AccountStore::CreateResult::NameTaken:
        connection.send(userNameInUse(record->userName));
        return;
    case AccountStore::CreateResult::Failed:
        connection.send(messageBox(
            QStringLiteral("The server could not store your account.  Please try again later.")));
        return;
    }
}

void SignUpHandler::userUpdate(ClientConnection& connection, const QString& arguments) {
    if (!connection.isLoggedIn())
        return;
    const std::optional<SignUpRecord> record = parseUserUpdate(arguments);
    // A player changes his own details only.
    if (!record || record->userName != connection.playerName())
        return;
    if (record->portrait < 1 || record->portrait > MaxPortrait)
        return;
    if (!m_parts.store.updateDetails(record->userName, *record)) {
        connection.send(messageBox(
            QStringLiteral("The server could not store your details.  Please try again later.")));
        return;
    }
    if (const std::optional<Account> account = m_parts.store.find(record->userName))
        connection.send(QStringList{playerDetails(*account), myDetails(*account)});
}

} // namespace gloomveil::server
