/*
 * Serves the BANK command and the thefts done by thieves standing on a player's square. bank reads
 * the two balances the client reports, has GoldStore check and store the move, then tells the
 * held-gold side the change. Otherwise it sends back the stored balances. playerMoved matches each
 * non-player on the new square against the thief list. It takes a share of the player's gold at
 * most once per rest period for each thief and player pair, tracked in m_lastTheft.
 */
#include "BankHandler.h"

#include "ClientConnection.h"
#include "PlayerGold.h"
#include "ServerCommands.h"
#include "WorldPlayers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace gloomveil::server {

namespace {

// More gold than any player can come by; longer numbers are not read.
constexpr int MostDigits = 15;

// Accepts only 1 to 15 digits, so empty text, signs, inner spaces and numbers too long for qint64
// are refused. "0042" reads as 42.
std::optional<qint64> wholeNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,%1}$").arg(MostDigits));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

} // namespace

BankHandler::BankHandler(Needs needs)
    : m_needs(std::move(needs)) {}

void BankHandler::registerCommands(ServerCommands& commands) {
    commands.add(QStringLiteral("BANK"), serve(*this, &BankHandler::bank));
}

void BankHandler::bank(ClientConnection& connection, const QString& arguments) {
    const std::optional<PlayerInWorld> player = m_needs.world.inWorld(connection);
    if (!player)
        return;
    // "500~20" gives bank 500 and hand 20. A missing field comes back empty from value, and
    // wholeNumber refuses it.
    const QStringList fields = arguments.trimmed().split(QLatin1Char('~'));
    const std::optional<qint64> bank = wholeNumber(fields.value(0).trimmed());
    const std::optional<qint64> hand = wholeNumber(fields.value(1).trimmed());
    // Only in the bank, and only balances that move gold without making or
    // losing any; anything else is answered with what the store holds.
    if (player->position == BankSquare && fields.size() == 2 && bank && hand) {
        qint64 handChange = 0;
        // The balances go in as {hand, bank}, the reverse of the message's order.
        switch (m_needs.gold.bankTransfer(connection.playerName(), {*hand, *bank}, &handChange)) {
        case GoldStore::Transfer::Done:
            m_needs.hand.goldPaid(connection, handChange);
            return;
        case GoldStore::Transfer::Failed:
            std::fprintf(stderr, "the bank could not store %s's balances\n",
                         qPrintable(connection.playerName()));
            break;
        case GoldStore::Transfer::Refused:
            break;
        }
    }
    if (m_needs.tellBalances)
        m_needs.tellBalances(connection);
}

void BankHandler::playerMoved(ClientConnection& connection, Position at) {
    const QList<Thief>& thieves = m_needs.thieves;
    for (const NonPlayer* person : m_needs.world.nonPlayersAt(at)) {
        const auto thief = std::find_if(thieves.cbegin(), thieves.cend(),
                                        [&](const Thief& t) { return t.name == person->name; });
        if (thief == thieves.cend())
            continue;
        const QString key = thief->name + QLatin1Char('/') + connection.playerName();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDateTime last = m_lastTheft.value(key);
        // Example: with restMinutes 30, a theft 20 minutes ago is skipped. At exactly 30 minutes
        // the > test fails, so the thief may rob again.
        if (last.isValid() && last.addSecs(qint64{thief->restMinutes} * 60) > now)
            continue;
        const qint64 gold = m_needs.hand.goldOf(connection);
        if (gold < 1)
            continue;
        // Example: 250 gold at 10% with most 20 gives 25, clamped to 20. With 5 gold, 10% is 0,
        // which is raised to 1.
        const qint64 amount = std::clamp<qint64>(gold * thief->sharePercent / 100, 1, thief->most);
        if (!m_needs.gold.takeGold(connection.playerName(), amount))
            continue;
        // The time is recorded only after the store took the gold, so a failed take lets the next
        // move try again.
        m_lastTheft.insert(key, now);
        m_needs.hand.goldPaid(connection, -amount);
        connection.send(QStringLiteral("ST_GOLD:") + thief->name + QLatin1Char('~') +
                        QString::number(amount));
    }
}

} // namespace gloomveil::server
