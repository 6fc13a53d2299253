/*
 * Keeps each shop's stock count per picture in SQLite and carries out purchases against it. open
 * creates the stock table and seeds it from the world's shops without overwriting rows already
 * there, so counts carry over between runs. buy takes one item from stock, takes the price from
 * the buyer's gold and adds the item to his carried items in one transaction. It rolls everything
 * back when any step is refused or fails.
 */
#include "ShopStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace gloomveil::server {

namespace {

// The power every bought item is filed with.
constexpr int BoughtPower = 100;

} // namespace

ShopStore::ShopStore(const QString& dataFolder)
    : m_file(dataFolder, QStringLiteral("shops")) {}

ShopStore::~ShopStore() = default;

bool ShopStore::open(const World& world, QString* error) {
    const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS shop_stock ("
                       "x INTEGER NOT NULL, y INTEGER NOT NULL, picture INTEGER NOT NULL, "
                       "count INTEGER NOT NULL CHECK (count >= 0), PRIMARY KEY (x, y, picture))"),
    };
    if (!m_file.open(statements, error))
        return false;
    QSqlDatabase db = m_file.database();
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    // INSERT OR IGNORE keeps a row's stored count when one exists for that shop position and
    // picture, so the world's count only seeds new lines.
    for (const Shop& shop : world.shops()) {
        for (const StockLine& line : shop.stock) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "INSERT OR IGNORE INTO shop_stock (x, y, picture, count) VALUES (?, ?, ?, ?)"));
            for (const int v : {shop.position.x, shop.position.y, line.picture, line.count})
                q.addBindValue(v);
            if (!q.exec()) {
                *error = q.lastError().text();
                // Any failed insert rolls back the whole seeding, so no shop is left half stocked.
                db.rollback();
                return false;
            }
        }
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

// Picture to count for the shop at its position; a failed query gives an empty map, the same as a
// shop with no rows.
QHash<int, int> ShopStore::counts(const Shop& shop) const {
    QHash<int, int> counts;
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("SELECT picture, count FROM shop_stock WHERE x = ? AND y = ?"));
    q.addBindValue(shop.position.x);
    q.addBindValue(shop.position.y);
    if (!run(q))
        return counts;
    while (q.next())
        counts.insert(q.value(0).toInt(), q.value(1).toInt());
    return counts;
}

ShopStore::Purchase ShopStore::buy(const QString& buyer, const Shop& shop,
                                   const CatalogueEntry& item) {
    QSqlDatabase db = m_file.database();
    if (!db.transaction())
        return {};
    // Each step checks what the store holds, not what the server remembers:
    // a row left unchanged means the purchase is refused.
    const auto work = [&]() -> Purchase {
        QSqlQuery stock(db);
        // The count > 0 guard, backed by the table's CHECK, keeps stock from going below zero;
        // zero rows affected means NoStock.
        stock.prepare(QStringLiteral("UPDATE shop_stock SET count = count - 1 "
                                     "WHERE x = ? AND y = ? AND picture = ? AND count > 0"));
        for (const int v : {shop.position.x, shop.position.y, item.kind.picture})
            stock.addBindValue(v);
        if (!run(stock))
            return {};
        if (stock.numRowsAffected() != 1)
            return {Refusal::NoStock, {}};
        QSqlQuery gold(db);
        gold.prepare(
            QStringLiteral("UPDATE accounts SET gold = gold - ? WHERE name = ? AND gold >= ?"));
        gold.addBindValue(item.price);
        gold.addBindValue(buyer);
        gold.addBindValue(item.price);
        if (!run(gold))
            return {};
        if (gold.numRowsAffected() != 1)
            return {Refusal::NoGold, {}};
        QSqlQuery carried(db);
        carried.prepare(QStringLiteral("INSERT INTO carried (owner, picture, type, description, "
                                       "level, held, repair, power) "
                                       "VALUES (?, ?, ?, ?, ?, 0, ?, ?)"));
        // As the buying client files it: a spell uncharged, anything else
        // in good repair, and at full power.
        const int repair = item.kind.type == QLatin1String("SPELLS") ? 0 : 100;
        for (const QVariant& v :
             {QVariant(buyer), QVariant(item.kind.picture), QVariant(item.kind.type),
              QVariant(item.kind.description), QVariant(item.kind.level), QVariant(repair),
              QVariant(BoughtPower)})
            carried.addBindValue(v);
        if (!run(carried))
            return {};
        // The purchase is named by "C" and the new carried row's id, e.g. "C17".
        return {Refusal::None, QStringLiteral("C") + carried.lastInsertId().toString()};
    };
    const Purchase purchase = work();
    // Any refusal rolls back all earlier steps: a NoGold after the stock update puts the item back
    // in stock.
    if (purchase.refusal != Refusal::None) {
        db.rollback();
        return purchase;
    }
    // A failed commit is rolled back and reported as an empty Purchase.
    if (!db.commit()) {
        db.rollback();
        return {};
    }
    return purchase;
}

} // namespace gloomveil::server
