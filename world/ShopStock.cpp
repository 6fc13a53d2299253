#include "ShopStock.h"

#include "Conversions.h"

namespace gloomveil {

namespace {

// Where the record's fields go, in their order on the wire.
constexpr StockRow::Column FieldColumns[] = {
    StockRow::Identifier, StockRow::Name,    StockRow::Third, StockRow::Fourth,
    StockRow::Picture,    StockRow::InStock, StockRow::Cost,
};

} // namespace

QList<StockRow> parseStockList(const QString& stockList) {
    QList<StockRow> rows;
    const qsizetype first = stockList.indexOf(QLatin1Char('@'));
    if (first >= 0) {
        const QStringList records = stockList.mid(first + 1).split(QLatin1Char('@'));
        for (const QString& record : records) {
            StockRow row;
            QString rest = record;
            for (const StockRow::Column column : FieldColumns) {
                const qsizetype bar = rest.indexOf(QLatin1Char('|'));
                row.at(column) = bar < 0 ? rest : rest.left(bar);
                rest = bar < 0 ? QString() : rest.mid(bar + 1);
            }
            row.at(StockRow::Rest) = rest;
            rows.append(row);
        }
    }
    while (rows.size() < MinStockRows)
        rows.append(StockRow{});
    return rows;
}

bool lowerStock(QList<StockRow>& rows, const QString& name) {
    for (StockRow& row : rows) {
        const double stock = stockNumber(row.at(StockRow::InStock));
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
