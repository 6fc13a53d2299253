#include "TradeRules.h"

#include "Conversions.h"
#include "RaisedError.h"

#include <QStringList>

namespace gloomveil {

namespace {

// The 'g' form drops the decimal point from whole values, so 250 is written "250", while 0.5 stays
// "0.5".
QString numberText(double value) {
    // 15 digits keep every whole amount a 32-bit label can hold exact.
    return QString::number(value, 'g', 15);
}

} // namespace

QString raisedGold(const QString& offered, const QString& inHand) {
    const double gold = ToDouble(offered);
    // The amount rises only while it is below the gold in hand. With 9 offered and 10 in hand the
    // result is "10"; with 10 offered it returns the offered text unchanged.
    return ToDouble(inHand) > gold ? numberText(gold + 1) : offered;
}

QString loweredGold(const QString& offered) {
    const double gold = ToDouble(offered);
    // "3" gives "2", but "0.5" gives "0", because 0.5 - 1 is below zero.
    return gold - 1 >= 0 ? numberText(gold - 1) : QStringLiteral("0");
}

QString clampedGold(const QString& typed, const QString& inHand) {
    const double gold = ToDouble(typed);
    if (gold > ToDouble(inHand))
        return inHand;
    if (gold < 0)
        return QStringLiteral("0");
    // An amount within range keeps its typed text as it is; only the wire form normalises it.
    return typed;
}

QString goldOnWire(const QString& box) {
    return numberText(ToDouble(box));
}

TradeRequest parseTradeRequest(const QString& payload) {
    const qsizetype tilde = payload.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return {payload, 0};
    return {payload.left(tilde), ToLong(payload.mid(tilde + 1))};
}

PartnerOffer parsePartnerOffer(const QString& payload) {
    const QStringList f = payload.split(QLatin1Char('~'));
    // Fewer than eight fields raises error 5 before any field is read.
    if (f.size() < 8)
        throw RaisedError(5, QStringLiteral("Trade"), QStringLiteral("An offer has eight fields"));
    PartnerOffer offer;
    offer.sender = f.at(0);
    offer.type = f.at(1);
    offer.item = f.at(2);
    offer.repair = ToLong(f.at(3));
    offer.level = f.at(4);
    offer.gold = f.at(5);
    offer.picture = ToLong(f.at(6));
    // Fields from the eighth on are joined again, so a description that contains "~" arrives
    // whole.
    offer.description = f.mid(7).join(QLatin1Char('~'));
    offer.hasDescription =
        !(isNumericValue(offer.description) && ToDouble(offer.description) == -1);
    return offer;
}

QString makeOfferText(const QString& partner, const QString& type, const QString& item, int repair,
                      const QString& level, const QString& gold) {
    // The level is trimmed, and gold goes through goldOnWire, so an amount like 12 is sent as
    // "12".
    return QStringLiteral("MAKEOFFER:") + partner + QLatin1Char('~') + type + QLatin1Char('~') +
           item + QLatin1Char('~') + QString::number(repair) + QLatin1Char('~') + level.trimmed() +
           QLatin1Char('~') + goldOnWire(gold);
}

QString tradeItemsText(const QString& partner, const QString& ownItem, int ownRepair,
                       const QString& ownGold, const QString& partnerItem, int partnerRepair,
                       const QString& partnerGold) {
    return QStringLiteral("TRADEITEMS:") + partner + QLatin1Char('~') + ownItem + QLatin1Char('~') +
           QString::number(ownRepair) + QLatin1Char('~') + goldOnWire(ownGold) + QLatin1Char('~') +
           partnerItem + QLatin1Char('~') + QString::number(partnerRepair) + QLatin1Char('~') +
           goldOnWire(partnerGold);
}

} // namespace gloomveil
