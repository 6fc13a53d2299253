/*
 * Builds the server's shop texts: the catalogue's stock details, one shop's stock list with
 * counts, and the answers to a purchase. Stock lines are named "S" plus their picture, and
 * pictureOfStockIdentifier accepts only what stockIdentifier writes.
 */
#include "ShopTexts.h"

namespace gloomveil::server {

QString stockDetailsText(const World& world) {
    QString text = QStringLiteral("STOCKDETAILS:%1").arg(world.catalogue().size());
    for (const CatalogueEntry& e : world.catalogue()) {
        text += QStringLiteral("@%1~%2~%3~%4~%5~%6~0~%7~False~%8")
                    .arg(e.kind.picture)
                    .arg(e.description)
                    .arg(e.manaCost)
                    .arg(e.chargeSeconds)
                    .arg(e.durationSeconds)
                    .arg(e.spellKind)
                    .arg(e.defence)
                    .arg(e.spellRate);
    }
    return text;
}

QString stockIdentifier(int picture) {
    return QStringLiteral("S%1").arg(picture);
}

// The size limit allows at most three digits after the "S". The round trip then turns away any
// other spelling of a number: "S012" and "S+12" both read as 12, but stockIdentifier(12) is "S12",
// so both give nothing.
std::optional<int> pictureOfStockIdentifier(const QString& identifier) {
    if (!identifier.startsWith(QLatin1Char('S')) || identifier.size() > 4)
        return std::nullopt;
    bool ok = false;
    const int picture = identifier.mid(1).toInt(&ok);
    // Written by us without sign or leading zeros: anything else is not ours.
    if (!ok || stockIdentifier(picture) != identifier)
        return std::nullopt;
    return picture;
}

QString shopText(const World& world, const Shop& shop, const QHash<int, int>& counts) {
    QString text = QStringLiteral("SHOP:") + shop.type + QLatin1Char(':');
    for (const StockLine& line : shop.stock) {
        // Every field of a stock line's record comes from its catalogue entry, looked up by the
        // line's picture.
        const CatalogueEntry& e = world.catalogue()[line.picture];
        // A picture missing from counts shows as 0 in stock, because QHash::value returns a
        // default-constructed int.
        text += QLatin1Char('@') + stockIdentifier(line.picture) + QLatin1Char('|') +
                e.kind.description + QLatin1Char('|') + e.kind.type + QLatin1Char('|') +
                QString::number(e.kind.level) + QLatin1Char('|') + QString::number(line.picture) +
                QLatin1Char('|') + QString::number(counts.value(line.picture)) + QLatin1Char('|') +
                QString::number(e.price);
    }
    return text;
}

QString boughtOk(const QString& carriedIdentifier, const ItemKind& kind) {
    return QStringLiteral("BOUGHTOK:") + carriedIdentifier + QLatin1Char('~') + kind.type +
           QLatin1Char('~') + kind.description + QLatin1Char('~') + QString::number(kind.picture);
}

QString boughtByOther(const QString& name, const QString& buyer) {
    return QStringLiteral("BOUGHT:") + name + QLatin1Char('~') + buyer;
}

} // namespace gloomveil::server
