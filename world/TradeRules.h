#pragma once

#include <QString>

namespace gloomveil {

// The player-to-player trade's pure side: the gold box's rules, the texts
// the client sends and the texts it reads.

/// "+": one more, while less than the gold in hand.
QString raisedGold(const QString& offered, const QString& inHand);
/// "-": one less, never below 0.
QString loweredGold(const QString& offered);
/// A typed amount when the box loses the focus: above the gold in hand it
/// becomes the gold in hand's caption, below 0 it becomes "0".
QString clampedGold(const QString& typed, const QString& inHand);
/// A gold box's value as the wire writes it: the number, without a decimal
/// point when whole.
QString goldOnWire(const QString& box);

/// "TRADEREQ:" requester "~" picture number.
struct TradeRequest {
    QString requester;
    int picture = 0;
};
TradeRequest parseTradeRequest(const QString& payload);

/// "MAKEOFFER:" from the partner: sender "~" type "~" item "~" repair "~"
/// level "~" gold "~" picture "~" description (the rest, "~" and all).
/// Raises `RaisedError` when a field is missing.
struct PartnerOffer {
    QString sender;
    QString type;
    QString item;
    int repair = 0;
    QString level;
    QString gold;
    int picture = -1;
    QString description;
    /// False when the description reads as -1: the caption stays.
    bool hasDescription = false;
};
PartnerOffer parsePartnerOffer(const QString& payload);

/// "MAKEOFFER:" partner "~" type "~" item "~" repair "~" level "~" gold.
QString makeOfferText(const QString& partner, const QString& type, const QString& item, int repair,
                      const QString& level, const QString& gold);
/// "TRADEITEMS:" partner "~" own item "~" own repair "~" own gold "~"
/// partner's item "~" partner's repair "~" partner's gold.
QString tradeItemsText(const QString& partner, const QString& ownItem, int ownRepair,
                       const QString& ownGold, const QString& partnerItem, int partnerRepair,
                       const QString& partnerGold);

} // namespace gloomveil
