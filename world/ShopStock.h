#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace gloomveil {

/// A shop's stock grid as the shop window shows it: eight columns, of which
/// the first three are shown.
struct StockRow {
    enum Column {
        Name = 0,       ///< the item's name
        Cost = 1,       ///< its price in gold
        InStock = 2,    ///< how many the shop holds
        Third = 3,      ///< not read
        Fourth = 4,     ///< not read
        Identifier = 5, ///< sent back when buying
        Picture = 6,    ///< index into the catalogue and the item pictures
        Rest = 7,       ///< the record after its seventh field, not read
    };
    std::array<QString, 8> cells;

    const QString& at(Column c) const { return cells[static_cast<std::size_t>(c)]; }
    QString& at(Column c) { return cells[static_cast<std::size_t>(c)]; }
};

/// The grid never shows fewer rows than this; empty rows fill it.
inline constexpr int MinStockRows = 13;
/// Nor more than this: far beyond any shop's stock, and a grid of it is
/// still quick to fill.
inline constexpr int MostStockRows = 1000;

/// The rows of a shop's stock list: records each beginning with "@", their
/// fields separated by "|" in the order identifier, name, third, fourth,
/// picture, in stock, cost, then the rest of the record. Text before the
/// first "@" is no record. At least MinStockRows rows, the ones past the
/// records empty; records past MostStockRows are left out and named in
/// ignored (see IgnoredValues).
QList<StockRow> parseStockList(const QString& stockList, QStringList* ignored = nullptr);

/// Another sale of the named item: the first row whose name is exactly name
/// and whose stock is above 0 loses one. False when no row had any left.
bool lowerStock(QList<StockRow>& rows, const QString& name);

/// A cell's number as the shop reads it: 0 when it is no number.
double stockNumber(const QString& cell);

} // namespace gloomveil
