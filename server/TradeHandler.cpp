/*
 * Runs a trade between two players in the same room, driven by the client commands that
 * registerCommands binds. One shared Trade is filed in m_trades twice, under each side's
 * connection, so either side finds it, and end removes both keys. The steps run in order.
 * TRADEWITH opens the trade and the asked side's TRADEACCEPT allows offers. MAKEOFFER sets a
 * side's offer and clears both acceptances, and MAKEDEAL marks acceptance once both have offered.
 * TRADEITEMS asks the store to exchange only what the partner accepted. A bad offer, a failed
 * exchange or a side leaving the room ends the trade and tells both.
 */
#include "TradeHandler.h"

#include "ClientConnection.h"
#include "ClientTexts.h"
#include "InputLimits.h"
#include "PlayerRegistry.h"
#include "ServerCommands.h"
#include "ServerParts.h"
#include "TradeWorld.h"
#include "WorldStore.h"
#include "WorldTexts.h"

#include <array>

namespace gloomveil::server {

namespace {

// What the other side sees of an offer without an item.
const QString NoItemOffered = QStringLiteral("No item has been offered.");

/// The type letter the client shows an offered item by.
QString offerType(const QString& type) {
    // Every type other than WEAPONS or SPELLS shows as B.
    if (type == QLatin1String("WEAPONS"))
        return QStringLiteral("W");
    if (type == QLatin1String("SPELLS"))
        return QStringLiteral("S");
    return QStringLiteral("B");
}

/// A plain whole number of gold from 0 to the most an offer may carry.
std::optional<qint64> goldAmount(const QString& text) {
    // " 250 " gives 250; "-1", "abc" or anything above MaxGold gives nothing.
    bool ok = false;
    const qint64 gold = text.trimmed().toLongLong(&ok);
    if (!ok || gold < 0 || gold > TradeHandler::MaxGold)
        return std::nullopt;
    return gold;
}

} // namespace

struct TradeHandler::Offer {
    // made tells an offer of nothing apart from no offer yet; item is the identifier as the
    // offering client wrote it, trimmed.
    bool made = false;
    QString item; // empty: no item
    qint64 gold = 0;
};

/// Side 0 asked, side 1 was asked.
struct TradeHandler::Trade {
    // Connections are only pointed to; playerLeft ends the trade when either leaves the room.
    std::array<ClientConnection*, 2> sides{};
    bool accepted = false;
    std::array<Offer, 2> offers;
    /// Side k has accepted the other side's offer as it stands.
    std::array<bool, 2> dealt{false, false};
};

TradeHandler::TradeHandler(ServerParts& parts, TradeWorld& world, WorldStore& store)
    : m_parts(parts)
    , m_world(world)
    , m_store(store) {
    // A side leaving the room ends its trade; the destructor hands the world nullptr in place of
    // this callback.
    m_world.onRoomLeft([this](const ClientConnection& c) { playerLeft(c); });
}

TradeHandler::~TradeHandler() {
    m_world.onRoomLeft(nullptr);
}

void TradeHandler::registerCommands(ServerCommands& commands) {
    commands.add(QStringLiteral("TRADEWITH"), serve(*this, &TradeHandler::tradeWith));
    commands.add(QStringLiteral("TRADEACCEPT"), serve(*this, &TradeHandler::accept));
    commands.add(QStringLiteral("TRADEDECLINE"), serve(*this, &TradeHandler::decline));
    commands.add(QStringLiteral("TRADEWITHDRAW"), serve(*this, &TradeHandler::withdraw));
    commands.add(QStringLiteral("MAKEOFFER"), serve(*this, &TradeHandler::makeOffer));
    commands.add(QStringLiteral("MAKEDEAL"), serve(*this, &TradeHandler::makeDeal));
    commands.add(QStringLiteral("TRADEITEMS"), serve(*this, &TradeHandler::tradeItems));
}

int TradeHandler::sideOf(const Trade& trade, const ClientConnection& me) const {
    // Any connection other than side 0 counts as side 1. Callers pass only a trade found under
    // that same connection.
    return trade.sides[0] == &me ? 0 : 1;
}

ClientConnection* TradeHandler::partnerOf(const Trade& trade, const ClientConnection& me) const {
    return trade.sides[1 - sideOf(trade, me)];
}

bool TradeHandler::sameRoom(const ClientConnection& a, const ClientConnection& b) const {
    const std::optional<Position> here = m_world.positionOf(a);
    return here && here == m_world.positionOf(b);
}

TradeHandler::TradePtr TradeHandler::tradeOf(ClientConnection& connection,
                                             const QString& partnerName) const {
    // The command's argument must name the current partner, and both must still stand on the same
    // position. Otherwise the command is ignored and the trade goes on.
    const TradePtr trade = m_trades.value(&connection);
    if (!trade)
        return nullptr;
    const ClientConnection* partner = partnerOf(*trade, connection);
    if (normalisedCredential(partnerName) != partner->playerName() ||
        !sameRoom(connection, *partner))
        return nullptr;
    return trade;
}

void TradeHandler::end(const TradePtr& trade, const ClientConnection& by, const QString& toBy,
                       const QString& toOther) {
    // Both keys are removed before sending, so the Trade lives on only through the caller's
    // TradePtr. The partner is told first, and an empty text means that side gets nothing.
    ClientConnection* other = partnerOf(*trade, by);
    ClientConnection* self = trade->sides[sideOf(*trade, by)];
    m_trades.remove(trade->sides[0]);
    m_trades.remove(trade->sides[1]);
    if (!toOther.isEmpty())
        other->send(toOther);
    if (!toBy.isEmpty())
        self->send(toBy);
}

void TradeHandler::tradeWith(ClientConnection& connection, const QString& arguments) {
    if (!m_world.positionOf(connection))
        return;
    const QString name = normalisedCredential(arguments);
    ClientConnection* partner =
        name.size() <= limits::NameLength ? m_parts.registry.find(name) : nullptr;
    QString refusal;
    // Checked in this order, so an asker who is already trading hears that first, whatever name he
    // gave.
    if (m_trades.contains(&connection))
        refusal = QStringLiteral("You are trading already.");
    else if (!partner || partner == &connection || !sameRoom(connection, *partner))
        refusal = QStringLiteral("There is no player of that name here to trade with.");
    else if (m_trades.contains(partner))
        refusal = name + QStringLiteral(" is trading with someone else.");
    if (!refusal.isEmpty()) {
        // The asker's page waits for an answer: this is it.
        connection.send(roomMessage(refusal));
        connection.send(QStringLiteral("TRADEDECLINE:"));
        return;
    }
    // Until the asked side accepts, only decline, withdraw or leaving can touch this trade: offers
    // need accepted, and deals need offers.
    auto trade = std::make_shared<Trade>();
    trade->sides = {&connection, partner};
    m_trades.insert(&connection, trade);
    m_trades.insert(partner, trade);
    // TRADEREQ carries the asker's name and portrait number, joined by "~".
    partner->send(QStringLiteral("TRADEREQ:") + connection.playerName() + QLatin1Char('~') +
                  QString::number(m_world.portraitOf(connection)));
}

void TradeHandler::accept(ClientConnection& connection, const QString& arguments) {
    const TradePtr trade = tradeOf(connection, arguments);
    // Only the player asked answers, once.
    if (!trade || trade->accepted || sideOf(*trade, connection) != 1)
        return;
    trade->accepted = true;
    partnerOf(*trade, connection)->send(QStringLiteral("TRADEACCEPT:"));
}

void TradeHandler::decline(ClientConnection& connection, const QString& arguments) {
    // Either side may decline or withdraw: the sender gets no text, and the partner gets the
    // matching command.
    if (const TradePtr trade = tradeOf(connection, arguments))
        end(trade, connection, QString(), QStringLiteral("TRADEDECLINE:"));
}

void TradeHandler::withdraw(ClientConnection& connection, const QString& arguments) {
    if (const TradePtr trade = tradeOf(connection, arguments))
        end(trade, connection, QString(), QStringLiteral("TRADEWITHDRAW:"));
}

void TradeHandler::makeOffer(ClientConnection& connection, const QString& arguments) {
    // Fields split at "~": 0 is the partner's name, 2 the item identifier (empty for none) and 5
    // the gold. Fewer than six fields, and the command is ignored.
    const QStringList f = arguments.split(QLatin1Char('~'));
    const TradePtr trade = f.size() >= 6 ? tradeOf(connection, f.at(0)) : nullptr;
    if (!trade || !trade->accepted)
        return;
    const QString identifier = f.at(2).trimmed();
    const std::optional<CarriedItem> item =
        identifier.isEmpty() ? std::nullopt : m_world.carriedItem(connection, identifier);
    const std::optional<qint64> gold = goldAmount(f.at(5));
    QString refusal;
    if (!identifier.isEmpty() && !item)
        refusal = QStringLiteral("You do not carry the item you offered.");
    else if (!gold || *gold > m_world.goldOf(connection))
        refusal = QStringLiteral("You do not have the gold you offered.");
    else if (!item && *gold == 0)
        refusal = QStringLiteral("An offer needs an item or gold.");
    // A bad offer ends the whole trade: the offerer gets TRADEDECLINE, the partner TRADEWITHDRAW.
    if (!refusal.isEmpty()) {
        connection.send(roomMessage(refusal + QStringLiteral("  The trade is off.")));
        end(trade, connection, QStringLiteral("TRADEDECLINE:"), QStringLiteral("TRADEWITHDRAW:"));
        return;
    }
    const int side = sideOf(*trade, connection);
    trade->offers[side] = {true, identifier, *gold};
    // A changed offer must be accepted afresh, by both.
    trade->dealt = {false, false};
    // The other side sees the item as the server holds it.
    const QString offered =
        item ? offerType(item->kind.type) + QLatin1Char('~') + item->identifier + QLatin1Char('~') +
                   QString::number(item->repair) + QLatin1Char('~') +
                   QString::number(item->kind.level) + QLatin1Char('~') + QString::number(*gold) +
                   QLatin1Char('~') + QString::number(item->kind.picture) + QLatin1Char('~') +
                   item->kind.description
             : QStringLiteral("~~-1~0~") + QString::number(*gold) + QStringLiteral("~-1~") +
                   NoItemOffered;
    // After the name come seven "~" fields: type letter, identifier, repair, level, gold, picture
    // and description. Gold alone, say 300, reads "~~-1~0~300~-1~" followed by the no-item
    // sentence.
    partnerOf(*trade, connection)
        ->send(QStringLiteral("MAKEOFFER:") + connection.playerName() + QLatin1Char('~') + offered);
}

void TradeHandler::makeDeal(ClientConnection& connection, const QString& arguments) {
    // Either side may mark the deal, but only once both have offered, and a later MAKEOFFER by
    // either clears both marks.
    const TradePtr trade = tradeOf(connection, arguments);
    if (!trade)
        return;
    const int side = sideOf(*trade, connection);
    // There must be an offer to accept, and his own on the table.
    if (!trade->offers[0].made || !trade->offers[1].made)
        return;
    trade->dealt[side] = true;
    partnerOf(*trade, connection)->send(QStringLiteral("MAKEDEAL:"));
}

void TradeHandler::tradeItems(ClientConnection& connection, const QString& arguments) {
    const QStringList f = arguments.split(QLatin1Char('~'));
    // Fields: 0 is the partner's name, 1 and 3 the sender's item and gold, 4 and 6 the partner's.
    // At least seven, or nothing happens.
    const TradePtr trade = f.size() >= 7 ? tradeOf(connection, f.at(0)) : nullptr;
    if (!trade)
        return;
    const int me = sideOf(*trade, connection);
    const int other = 1 - me;
    ClientConnection* partner = trade->sides[other];
    // References into the Trade, which the local TradePtr keeps alive even after end removes its
    // map entries.
    const Offer& mine = trade->offers[me];
    const Offer& theirs = trade->offers[other];
    // The deal is the offers as the partner accepted them, nothing the
    // finalising client writes.
    const bool asAccepted = trade->dealt[other] && mine.made && theirs.made &&
                            f.at(1).trimmed() == mine.item && goldAmount(f.at(3)) == mine.gold &&
                            f.at(4).trimmed() == theirs.item && goldAmount(f.at(6)) == theirs.gold;
    // An offer without an item always fits. Otherwise the giver must still carry the item and the
    // receiver must have room for its type.
    const auto fits = [&](ClientConnection& to, ClientConnection& from, const Offer& offer) {
        const std::optional<CarriedItem> item =
            offer.item.isEmpty() ? std::nullopt : m_world.carriedItem(from, offer.item);
        return offer.item.isEmpty() || (item && m_world.hasRoomFor(to, item->kind.type));
    };
    // Tested left to right, stopping at the first failure, so the store's exchange runs only when
    // the offers match and both items fit.
    const bool made = asAccepted && fits(*partner, connection, mine) &&
                      fits(connection, *partner, theirs) &&
                      m_store.exchange({connection.playerName(), mine.item, mine.gold},
                                       {partner->playerName(), theirs.item, theirs.gold});
    // Any failure gives both sides the same room message and TRADEDECLINE.
    if (!made) {
        const QString text = roomMessage(QStringLiteral("The trade could not be made.  Nothing "
                                                        "has changed hands."));
        connection.send(text);
        partner->send(text);
        end(trade, connection, QStringLiteral("TRADEDECLINE:"), QStringLiteral("TRADEDECLINE:"));
        return;
    }
    // The sender's net gold. Giving 100 for the partner's 40 gives -60 to him and +60 to the
    // partner.
    const qint64 myChange = theirs.gold - mine.gold;
    // The trade is removed and both told TRADEFINAL before carriedChanged is called for each side.
    end(trade, connection, QStringLiteral("TRADEFINAL:"), QStringLiteral("TRADEFINAL:"));
    m_world.carriedChanged(connection, myChange);
    m_world.carriedChanged(*partner, -myChange);
}

void TradeHandler::playerLeft(const ClientConnection& connection) {
    // A player not trading is ignored. Otherwise the partner gets a room message naming who left,
    // then both sides get TRADEWITHDRAW.
    const TradePtr trade = m_trades.value(&connection);
    if (!trade)
        return;
    ClientConnection* partner = partnerOf(*trade, connection);
    partner->send(
        roomMessage(connection.playerName() + QStringLiteral(" has left; the trade is off.")));
    end(trade, connection, QStringLiteral("TRADEWITHDRAW:"), QStringLiteral("TRADEWITHDRAW:"));
}

} // namespace gloomveil::server
