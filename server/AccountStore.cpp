/*
 * Keeps the accounts and contact lists in an SQLite file reached through SqliteFile, with every
 * statement prepared and its values bound. Each change runs inside m_file.inTransaction, where the
 * lambda's false stands for work not done. Flags captured by the lambda tell the caller why. Reads
 * of whole accounts depend on AccountColumns listing columns in exactly the order accountFrom
 * consumes them. On a fresh file the tables exist only after open has run.
 */
#include "AccountStore.h"

#include "CharacterRules.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace gloomveil::server {

namespace {

// The query comes back whether or not prepare succeeded, so callers learn of a bad statement only
// from the result of running it.
QSqlQuery prepared(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    query.prepare(sql);
    return query;
}

// accountFrom reads these columns by position, so this order must match it one for one. Charm,
// wisdom and intelligence come here in that order, not in the Statistic enum's order.
// password_hash, signup_address and created_at are left out, so they never reach an Account.
const char* const AccountColumns =
    "name, forename, surname, address1, address2, address3, address4, post_code, email, "
    "birthday, country, newsletter, portrait, class, race, strength, dexterity, constitution, "
    "charm, wisdom, intelligence, gold, level, experience, health, kills, respawns, "
    "times_played, minutes_played";

// Uses a running column index, so it is only valid on a row selected with AccountColumns. The four
// address lines are filled in order from address1 to address4.
Account accountFrom(const QSqlQuery& q) {
    Account a;
    int i = 0;
    const auto next = [&] {
        return q.value(i++);
    };
    a.name = next().toString();
    a.forename = next().toString();
    a.surname = next().toString();
    for (QString& line : a.address)
        line = next().toString();
    a.postCode = next().toString();
    a.email = next().toString();
    a.birthday = next().toString();
    a.country = next().toString();
    a.newsletter = next().toBool();
    a.portrait = next().toInt();
    a.className = next().toString();
    a.race = next().toString();
    a.statistics.strength = next().toInt();
    a.statistics.dexterity = next().toInt();
    a.statistics.constitution = next().toInt();
    a.statistics.charm = next().toInt();
    a.statistics.wisdom = next().toInt();
    a.statistics.intelligence = next().toInt();
    a.gold = next().toLongLong();
    a.level = next().toInt();
    a.experience = next().toLongLong();
    a.health = next().toInt();
    a.kills = next().toInt();
    a.respawns = next().toInt();
    a.timesPlayed = next().toInt();
    a.minutesPlayed = next().toLongLong();
    return a;
}

// Binds the named placeholders that the insert and the update share. Callers bind the password
// hash and name, and the insert also binds class, race and statistics. newsletter is stored as 1
// or 0.
void bindDetails(QSqlQuery& q, const SignUpRecord& r) {
    q.bindValue(QStringLiteral(":forename"), r.forename);
    q.bindValue(QStringLiteral(":surname"), r.surname);
    q.bindValue(QStringLiteral(":address1"), r.address[0]);
    q.bindValue(QStringLiteral(":address2"), r.address[1]);
    q.bindValue(QStringLiteral(":address3"), r.address[2]);
    q.bindValue(QStringLiteral(":address4"), r.address[3]);
    q.bindValue(QStringLiteral(":post_code"), r.postCode);
    q.bindValue(QStringLiteral(":email"), r.email);
    q.bindValue(QStringLiteral(":birthday"), r.birthday);
    q.bindValue(QStringLiteral(":country"), r.country);
    q.bindValue(QStringLiteral(":newsletter"), r.newsletter ? 1 : 0);
    q.bindValue(QStringLiteral(":portrait"), r.portrait);
}

} // namespace

AccountStore::AccountStore(const QString& dataFolder, int passwordIterations)
    : m_file(dataFolder, QStringLiteral("accounts"))
    , m_iterations(passwordIterations) {}

AccountStore::~AccountStore() = default;

// IF NOT EXISTS lets open run on an existing file without touching its tables or rows. The (owner,
// contact) primary key rules out listing a contact twice. Both columns are declared to cascade
// when the named account is deleted.
bool AccountStore::open(QString* error) {
    const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS accounts ("
                       "name TEXT PRIMARY KEY NOT NULL, password_hash TEXT NOT NULL, "
                       "forename TEXT, surname TEXT, address1 TEXT, address2 TEXT, "
                       "address3 TEXT, address4 TEXT, post_code TEXT, email TEXT, "
                       "birthday TEXT, country TEXT, newsletter INTEGER, portrait INTEGER, "
                       "class TEXT, race TEXT, strength INTEGER, dexterity INTEGER, "
                       "constitution INTEGER, charm INTEGER, wisdom INTEGER, "
                       "intelligence INTEGER, gold INTEGER, level INTEGER, experience INTEGER, "
                       "health INTEGER, kills INTEGER, respawns INTEGER, "
                       "times_played INTEGER, minutes_played INTEGER, "
                       "signup_address TEXT, created_at TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS contacts ("
                       "owner TEXT NOT NULL REFERENCES accounts(name) ON DELETE CASCADE, "
                       "contact TEXT NOT NULL REFERENCES accounts(name) ON DELETE CASCADE, "
                       "position INTEGER NOT NULL, PRIMARY KEY (owner, contact))"),
    };
    return m_file.open(statements, error);
}

namespace {

// Stored as ISO text in UTC, so that text order is time order.
QString hourAgo() {
    // The cutoff is one hour before now. Since created_at is written in the same ISO UTC form,
    // comparing the texts with > in countFromAddress compares the times.
    return QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODate);
}

// Counts accounts made from address strictly after the cutoff. A query that fails to run or read
// counts as 0, so it never holds up a sign-up.
int countFromAddress(const QSqlDatabase& db, const QString& address) {
    QSqlQuery q = prepared(db, QStringLiteral("SELECT COUNT(*) FROM accounts "
                                              "WHERE signup_address = ? AND created_at > ?"));
    q.addBindValue(address);
    q.addBindValue(hourAgo());
    if (!run(q) || !q.next())
        return 0;
    return q.value(0).toInt();
}

} // namespace

// Checking the name first means no hash is made for a name already taken. The other overload
// checks again inside its transaction, since another sign-up can take the name in between. perHour
// 0 turns the address limit off.
AccountStore::CreateResult AccountStore::createAccount(const SignUpRecord& r,
                                                       const QString& peerAddress) {
    if (exists(r.userName))
        return CreateResult::NameTaken;
    return createAccount(r, peerAddress, PasswordHash::create(r.password, m_iterations), 0);
}

int AccountStore::signUpsInLastHour(const QString& address) const {
    return countFromAddress(m_file.database(), address);
}

AccountStore::CreateResult AccountStore::createAccount(const SignUpRecord& r,
                                                       const QString& peerAddress,
                                                       const QString& hash, int perHour) {
    // A record without statistics is stored with a default-built Statistics, and starting health
    // is derived from that too.
    const Statistics stats = r.statistics.value_or(Statistics{});
    bool taken = false;
    bool tooMany = false;
    // The flags record why the lambda gave false. If a query fails to run, both stay false and the
    // result is Failed.
    const bool created = m_file.inTransaction([&] {
        const QSqlDatabase db = m_file.database();
        QSqlQuery check = prepared(db, QStringLiteral("SELECT 1 FROM accounts WHERE name = ?"));
        check.addBindValue(r.userName);
        if (!run(check))
            return false;
        if (check.next()) {
            taken = true;
            return false;
        }
        // Example: with perHour 3 and three accounts already made from this address in the last
        // hour, 3 >= 3 refuses the sign-up. The count runs inside the same transaction as the
        // insert.
        if (perHour > 0 && countFromAddress(db, peerAddress) >= perHour) {
            tooMany = true;
            return false;
        }
        // level, experience, kills, respawns, times_played and minutes_played are written as
        // literal zeros. Gold and health are bound below.
        QSqlQuery q = prepared(
            db, QStringLiteral(
                    "INSERT INTO accounts (name, password_hash, forename, surname, address1, "
                    "address2, address3, address4, post_code, email, birthday, country, "
                    "newsletter, portrait, class, race, strength, dexterity, constitution, "
                    "charm, wisdom, intelligence, gold, level, experience, health, kills, "
                    "respawns, times_played, minutes_played, signup_address, created_at) "
                    "VALUES (:name, :hash, :forename, :surname, :address1, :address2, "
                    ":address3, :address4, :post_code, :email, :birthday, :country, "
                    ":newsletter, :portrait, :class, :race, :strength, :dexterity, "
                    ":constitution, :charm, :wisdom, :intelligence, :gold, 0, 0, :health, 0, "
                    "0, 0, 0, :signup_address, :created_at)"));
        q.bindValue(QStringLiteral(":name"), r.userName);
        q.bindValue(QStringLiteral(":hash"), hash);
        bindDetails(q, r);
        q.bindValue(QStringLiteral(":class"), r.className);
        q.bindValue(QStringLiteral(":race"), r.race);
        q.bindValue(QStringLiteral(":strength"), stats.strength);
        q.bindValue(QStringLiteral(":dexterity"), stats.dexterity);
        q.bindValue(QStringLiteral(":constitution"), stats.constitution);
        q.bindValue(QStringLiteral(":charm"), stats.charm);
        q.bindValue(QStringLiteral(":wisdom"), stats.wisdom);
        q.bindValue(QStringLiteral(":intelligence"), stats.intelligence);
        q.bindValue(QStringLiteral(":gold"), StartingGold);
        q.bindValue(QStringLiteral(":health"), startingHealth(stats));
        q.bindValue(QStringLiteral(":signup_address"), peerAddress);
        // Must use the same ISO UTC text as hourAgo, or the per-address count would compare unlike
        // strings.
        q.bindValue(QStringLiteral(":created_at"),
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        return run(q);
    });
    // taken and tooMany are never both set, because the lambda returns as soon as it sets either
    // one.
    if (created)
        return CreateResult::Created;
    if (taken)
        return CreateResult::NameTaken;
    return tooMany ? CreateResult::TooManyFromAddress : CreateResult::Failed;
}

// An empty password makes no hash, so the other overload binds NULL and the stored password stays.
bool AccountStore::updateDetails(const QString& name, const SignUpRecord& r) {
    return updateDetails(
        name, r, r.password.isEmpty() ? QString() : PasswordHash::create(r.password, m_iterations));
}

bool AccountStore::updateDetails(const QString& name, const SignUpRecord& r, const QString& hash) {
    return m_file.inTransaction([&] {
        QSqlQuery q = prepared(
            m_file.database(),
            QStringLiteral("UPDATE accounts SET forename = :forename, surname = :surname, "
                           "address1 = :address1, address2 = :address2, address3 = :address3, "
                           "address4 = :address4, post_code = :post_code, email = :email, "
                           "birthday = :birthday, country = :country, newsletter = :newsletter, "
                           "portrait = :portrait, "
                           "password_hash = COALESCE(:hash, password_hash) WHERE name = :name"));
        bindDetails(q, r);
        // A NULL :hash makes COALESCE keep the current password_hash. Any non-empty hash replaces
        // it.
        q.bindValue(QStringLiteral(":hash"), hash.isEmpty() ? QVariant() : QVariant(hash));
        q.bindValue(QStringLiteral(":name"), name);
        // Exactly one row must change, so an unknown name reports false.
        return run(q) && q.numRowsAffected() == 1;
    });
}

std::optional<Account> AccountStore::find(const QString& name) const {
    QSqlQuery q = prepared(m_file.database(),
                           QStringLiteral("SELECT %1 FROM accounts WHERE name = ?")
                               .arg(QLatin1String(AccountColumns)));
    q.addBindValue(name);
    // Both an unknown name and a failed query give nothing.
    if (!run(q) || !q.next())
        return std::nullopt;
    return accountFrom(q);
}

bool AccountStore::exists(const QString& name) const {
    QSqlQuery q = prepared(m_file.database(),
                           QStringLiteral("SELECT 1 FROM accounts WHERE name = ?"));
    q.addBindValue(name);
    // A query that fails to run reads the same as a name that does not exist.
    return run(q) && q.next();
}

std::optional<QString> AccountStore::passwordHashOf(const QString& name) const {
    QSqlQuery q = prepared(m_file.database(),
                           QStringLiteral("SELECT password_hash FROM accounts WHERE name = ?"));
    q.addBindValue(name);
    if (!run(q) || !q.next())
        return std::nullopt;
    return q.value(0).toString();
}

AccountStore::PasswordCheck AccountStore::checkPassword(const QString& name,
                                                        const QString& password) const {
    const std::optional<QString> stored = passwordHashOf(name);
    // A failed lookup is reported as UnknownUser, the same as a name with no account.
    if (!stored)
        return PasswordCheck::UnknownUser;
    return PasswordHash::verify(password, *stored) ? PasswordCheck::Accepted
                                                   : PasswordCheck::WrongPassword;
}

bool AccountStore::recordLogin(const QString& name) {
    // The affected row count is not checked, so an unknown name still reports true as long as the
    // statement runs.
    return m_file.inTransaction([&] {
        QSqlQuery q = prepared(
            m_file.database(),
            QStringLiteral("UPDATE accounts SET times_played = times_played + 1 WHERE name = ?"));
        q.addBindValue(name);
        return run(q);
    });
}

bool AccountStore::addMinutesPlayed(const QString& name, qint64 minutes) {
    // As in recordLogin, only the statement's success is reported, not whether a row matched.
    return m_file.inTransaction([&] {
        QSqlQuery q =
            prepared(m_file.database(),
                     QStringLiteral(
                         "UPDATE accounts SET minutes_played = minutes_played + ? WHERE name = ?"));
        q.addBindValue(minutes);
        q.addBindValue(name);
        return run(q);
    });
}

bool AccountStore::addContact(const QString& owner, const QString& name) {
    // A player cannot list himself. This is refused before any query runs.
    if (owner == name)
        return false;
    return m_file.inTransaction([&] {
        const QSqlDatabase db = m_file.database();
        QSqlQuery count =
            prepared(db, QStringLiteral("SELECT COUNT(*), COALESCE(MAX(position), 0), "
                                        "SUM(contact = :name) FROM contacts WHERE owner = :owner"));
        count.bindValue(QStringLiteral(":name"), name);
        count.bindValue(QStringLiteral(":owner"), owner);
        if (!run(count) || !count.next())
            return false;
        // Refuses a full list (MaxContacts, 200 entries) or a name already listed.
        if (count.value(0).toInt() >= MaxContacts || count.value(2).toInt() > 0)
            return false;
        QSqlQuery q =
            prepared(db, QStringLiteral("INSERT INTO contacts (owner, contact, position) "
                                        "SELECT ?, name, ? FROM accounts WHERE name = ?"));
        q.addBindValue(owner);
        q.addBindValue(count.value(1).toInt() + 1);
        q.addBindValue(name);
        return run(q) && q.numRowsAffected() == 1;
    });
}

bool AccountStore::deleteContact(const QString& owner, const QString& name) {
    return m_file.inTransaction([&] {
        QSqlQuery q =
            prepared(m_file.database(),
                     QStringLiteral("DELETE FROM contacts WHERE owner = ? AND contact = ?"));
        q.addBindValue(owner);
        q.addBindValue(name);
        // No deleted row means the name was not a contact, which reports false.
        return run(q) && q.numRowsAffected() == 1;
    });
}

QList<ContactEntry> AccountStore::contactsOf(const QString& owner) const {
    QSqlQuery q = prepared(m_file.database(),
                           QStringLiteral("SELECT c.contact, a.portrait FROM contacts c "
                                          "JOIN accounts a ON a.name = c.contact "
                                          "WHERE c.owner = ? ORDER BY c.position"));
    q.addBindValue(owner);
    QList<ContactEntry> list;
    if (!run(q))
        return list;
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toInt(), false});
    return list;
}

} // namespace gloomveil::server
