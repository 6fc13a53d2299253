/*
 * Splits a shop's stock list into grid rows and lowers a row's in-stock cell on each sale;
 * stockNumber is the reading of a cell as a number that lowerStock relies on.
 */
#include "ShopStock.h"

#include "Conversions.h"
#include "IgnoredValues.h"

namespace gloomveil {

namespace {

// Where the record's fields go, in their order on the wire.
constexpr StockRow::Column FieldColumns[] = {
    StockRow::Identifier, StockRow::Name,    StockRow::Third, StockRow::Fourth,
    StockRow::Picture,    StockRow::InStock, StockRow::Cost,
};

} // namespace

QList<StockRow> parseStockList(const QString& stockList, QStringList* ignored) {
    QList<StockRow> rows;
    IgnoredValues beyond(QStringLiteral("stock rows beyond %1").arg(MostStockRows));
    const QStringView all(stockList);
    // Text before the first "@" is skipped; with no "@" at all no record is read and only the
    // empty rows come back.
    qsizetype from = all.indexOf(QLatin1Char('@'));
    // One pass over the records, however many there are.
    while (from >= 0) {
        // Steps past the "@" itself.
        ++from;
        qsizetype end = all.indexOf(QLatin1Char('@'), from);
        const QStringView record = all.mid(from, (end < 0 ? all.size() : end) - from);
        // At the last record end is -1, which ends the loop.
        from = end;
        // Records past the cap are still walked so that each one is named by its first field.
        if (rows.size() >= MostStockRows) {
            beyond.add(record.left(record.indexOf(QLatin1Char('|'))));
            continue;
        }
        StockRow row;
        QStringView rest = record;
        // Example: "@7|Sword|a|b|12|3|50|x|y" gives Identifier "7", Name "Sword", Picture "12",
        // InStock "3", Cost "50" and Rest "x|y"; a short record leaves its later cells empty.
        for (const StockRow::Column column : FieldColumns) {
            const qsizetype bar = rest.indexOf(QLatin1Char('|'));
            row.at(column) = (bar < 0 ? rest : rest.left(bar)).toString();
            rest = bar < 0 ? QStringView() : rest.mid(bar + 1);
        }
        row.at(StockRow::Rest) = rest.toString();
        rows.append(row);
    }
    while (rows.size() < MinStockRows)
        rows.append(StockRow{});
    if (ignored)
        *ignored += beyond.lines(QStringLiteral("SHOP"));
    return rows;
}

bool lowerStock(QList<StockRow>& rows, const QString& name) {
    for (StockRow& row : rows) {
        const double stock = stockNumber(row.at(StockRow::InStock));
        // A stock that is no number reads as 0, so such a row is never lowered; "3" becomes "2".
        if (row.at(StockRow::Name) == name && stock > 0) {
            row.at(StockRow::InStock) = QString::number(stock - 1);
            return true;
        }
    }
    return false;
}

double stockNumber(const QString& cell) {
    return isNumericValue(cell) ? ToDouble(cell) : 0.0;
}

} // namespace gloomveil
