#pragma once

#include "Account.h"
#include "ClientTexts.h"
#include "PasswordHash.h"
#include "SqliteFile.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace gloomveil::server {

/// The accounts and contact lists, in an SQLite file in the data folder.
/// Every change is one committed transaction, so what a call reported as
/// done survives the server being killed the moment after.
class AccountStore {
public:
    static constexpr int MaxContacts = 200;

    explicit AccountStore(const QString& dataFolder,
                          int passwordIterations = PasswordHash::DefaultIterations);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    /// Opens (and creates) the database. False with a reason on failure.
    bool open(QString* error);

    enum class CreateResult { Created, NameTaken, TooManyFromAddress, Failed };
    /// A new account with a new character from a sign-up record; the
    /// password is hashed here.
    CreateResult createAccount(const SignUpRecord& record, const QString& peerAddress);
    /// The same with the password's hash already made. Refused when
    /// peerAddress has created perHour accounts in the last hour (0: any).
    CreateResult createAccount(const SignUpRecord& record, const QString& peerAddress,
                               const QString& passwordHash, int perHour);
    /// The personal details, portrait and password of an existing account;
    /// class, race and statistics are not changed. The password is hashed here.
    bool updateDetails(const QString& name, const SignUpRecord& record);
    /// The same with the new password's hash already made (empty: the
    /// password stays).
    bool updateDetails(const QString& name, const SignUpRecord& record,
                       const QString& passwordHash);
    /// Accounts created from address in the last hour.
    int signUpsInLastHour(const QString& address) const;

    std::optional<Account> find(const QString& name) const;
    bool exists(const QString& name) const;

    enum class PasswordCheck { UnknownUser, WrongPassword, Accepted };
    PasswordCheck checkPassword(const QString& name, const QString& password) const;
    /// The stored hash of name's password; nothing for an unknown name.
    std::optional<QString> passwordHashOf(const QString& name) const;

    /// One more time played (at a login).
    bool recordLogin(const QString& name);
    bool addMinutesPlayed(const QString& name, qint64 minutes);

    /// Adds name at the end of owner's contacts. False when the name is
    /// already there, unknown, the owner, or the list is full.
    bool addContact(const QString& owner, const QString& name);
    /// False when the name was not a contact.
    bool deleteContact(const QString& owner, const QString& name);
    /// owner's contacts in the order added, each with its portrait.
    QList<ContactEntry> contactsOf(const QString& owner) const;

private:
    SqliteFile m_file;
    int m_iterations;
};

} // namespace gloomveil::server
