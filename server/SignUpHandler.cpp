/*
 * Handles new accounts and a logged-in player's changes to his own details. Cheap checks run
 * first: parsing, the name, the record, the per-address hourly limit and whether the name exists.
 * Only then is the password hashed on the workers. The connection is held during the hash, and the
 * callback checks that it still exists and is open before it releases it and finishes in created()
 * or updated().
 */
#include "SignUpHandler.h"

#include "AccountStore.h"
#include "CharacterRules.h"
#include "ClientConnection.h"
#include "ClientTexts.h"
#include "PasswordWorkers.h"
#include "ServerParts.h"
#include "ServerTexts.h"

#include <QPointer>

namespace gloomveil::server {

namespace {

const char* const TooManySignUpsText =
    "Your character could not be created: too many characters were created from your "
    "address in the last hour.  Please try again later.";

} // namespace

void SignUpHandler::newUser(ClientConnection& connection, const QString& arguments) {
    // Unparsable arguments get no answer at all.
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
    const QString address = connection.peerAddress();
    const int perHour = m_parts.settings.signUpsPerHour;
    // A limit of 0 or less turns the hourly check off. With a limit of 3 and three sign-ups from
    // this address in the last hour, the fourth is refused here, before any hashing.
    if (perHour > 0 && m_parts.store.signUpsInLastHour(address) >= perHour) {
        connection.send(messageBox(QLatin1String(TooManySignUpsText)));
        return;
    }
    // This check spares a hash for a name already taken. createAccount can still answer NameTaken
    // if the name is claimed while the hash is worked out.
    if (m_parts.store.exists(record->userName)) {
        connection.send(userNameInUse(record->userName));
        return;
    }
    connection.hold();
    // The QPointer turns null if the connection object is destroyed before the hash arrives, so
    // the callback never touches a freed connection.
    QPointer<ClientConnection> held(&connection);
    m_parts.workers.create(
        record->password, m_parts.settings.passwordIterations,
        [this, held, record = *record, address](const QString& hash) {
            if (!held || held->isClosed())
                return;
            held->release();
            // An empty hash means hashing failed and is reported as a storage failure. Otherwise
            // the hourly limit is passed to createAccount again, so the store checks it once more
            // when it writes.
            created(*held, record,
                    hash.isEmpty() ? AccountStore::CreateResult::Failed
                                   : m_parts.store.createAccount(record, address, hash,
                                                                 m_parts.settings.signUpsPerHour));
        });
}

void SignUpHandler::created(ClientConnection& connection, const SignUpRecord& record,
                            AccountStore::CreateResult result) {
    switch (result) {
    case AccountStore::CreateResult::Created:
        connection.send(newUserAdded(record.userName));
        return;
    case AccountStore::CreateResult::NameTaken:
        connection.send(userNameInUse(record.userName));
        return;
    case AccountStore::CreateResult::TooManyFromAddress:
        connection.send(messageBox(QLatin1String(TooManySignUpsText)));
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
    // Portraits run from 1 to MaxPortrait; anything else is dropped without an answer.
    if (record->portrait < 1 || record->portrait > MaxPortrait)
        return;
    // With no new password there is nothing to hash, so updated() runs at once and gets an empty
    // hash.
    if (record->password.isEmpty()) {
        updated(connection, *record, QString());
        return;
    }
    connection.hold();
    QPointer<ClientConnection> held(&connection);
    m_parts.workers.create(record->password, m_parts.settings.passwordIterations,
                           [this, held, record = *record](const QString& hash) {
                               if (!held || held->isClosed())
                                   return;
                               held->release();
                               if (hash.isEmpty())
                                   updateFailed(*held);
                               else
                                   updated(*held, record, hash);
                           });
}

void SignUpHandler::updated(ClientConnection& connection, const SignUpRecord& record,
                            const QString& hash) {
    // The player may have been replaced while the hash was worked out.
    if (connection.playerName() != record.userName)
        return;
    if (!m_parts.store.updateDetails(record.userName, record, hash)) {
        updateFailed(connection);
        return;
    }
    // After a successful store, the account is read back and its details are sent as two texts. If
    // it cannot be found, nothing is sent.
    if (const std::optional<Account> account = m_parts.store.find(record.userName))
        connection.send(QStringList{playerDetails(*account), myDetails(*account)});
}

void SignUpHandler::updateFailed(ClientConnection& connection) {
    connection.send(messageBox(
        QStringLiteral("The server could not store your details.  Please try again later.")));
}

} // namespace gloomveil::server
