#pragma once

#include "SqliteFile.h"
#include "World.h"

#include <QHash>
#include <QString>

#include <optional>

namespace gloomveil::server {

/// The shops' stock counts, and buying: gold, stock and the carried item
/// change together in one committed transaction or not at all. It shares
/// the data folder's SQLite file with the accounts and the world store.
class ShopStore {
public:
    explicit ShopStore(const QString& dataFolder);
    ~ShopStore();
    ShopStore(const ShopStore&) = delete;
    ShopStore& operator=(const ShopStore&) = delete;

    /// Opens the file and gives every stock line of the world its count
    /// from the world's files, once: later starts keep what was sold.
    bool open(const World& world, QString* error);

    /// The shop's stock by picture.
    QHash<int, int> counts(const Shop& shop) const;

    enum class Refusal { None, NoStock, NoGold, Failed };
    struct Purchase {
        Refusal refusal = Refusal::Failed;
        QString carriedIdentifier; // when bought
    };
    /// One of the shop's stock line for the buyer at the price: his gold
    /// down (never below 0), the stock down (never below 0) and the item
    /// into his carried list, or nothing.
    Purchase buy(const QString& buyer, const Shop& shop, const CatalogueEntry& item);

private:
    SqliteFile m_file;
};

} // namespace gloomveil::server
