#include "BankHandler.h"

#include "ClientConnection.h"
#include "ServerCommands.h"
#include "ServerParts.h"
#include "WorldPlayers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace gloomveil::server {

namespace {

// More gold than any player can come by; longer numbers are not read.
constexpr int MostDigits = 15;

std::optional<qint64> wholeNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,%1}$").arg(MostDigits));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

} // namespace

BankHandler::BankHandler(ServerParts& parts, WorldPlayers& world, GoldStore& gold,
                         QList<Thief> thieves)
    : m_parts(parts)
    , m_world(world)
    , m_gold(gold)
    , m_thieves(std::move(thieves)) {}

void BankHandler::registerCommands(ServerCommands& commands) {
    commands.add(QStringLiteral("BANK"), serve(*this, &BankHandler::bank));
}

void BankHandler::bank(ClientConnection& connection, const QString& arguments) {
    const std::optional<PlayerInWorld> player = m_world.inWorld(connection);
    if (!player)
        return;
    const Position* at = &player->position;
    const QStringList fields = arguments.trimmed().split(QLatin1Char('~'));
    const std::optional<qint64> bank = wholeNumber(fields.value(0).trimmed());
    const std::optional<qint64> hand = wholeNumber(fields.value(1).trimmed());
    // Only in the bank, and only balances that move gold without making or
    // losing any; anything else is answered with what the store holds.
    if (*at == BankSquare && fields.size() == 2 && bank && hand) {
        switch (m_gold.bankTransfer(connection.playerName(), {*hand, *bank})) {
        case GoldStore::Transfer::Done:
            m_world.goldStored(connection, *hand);
            return;
        case GoldStore::Transfer::Failed:
            std::fprintf(stderr, "the bank could not store %s's balances\n",
                         qPrintable(connection.playerName()));
            break;
        case GoldStore::Transfer::Refused:
            break;
        }
    }
    tellBalances(connection);
}

void BankHandler::tellBalances(ClientConnection& connection) {
    const std::optional<GoldStore::Balances> held = m_gold.balances(connection.playerName());
    if (!held)
        return;
    m_world.goldStored(connection, held->hand);
    m_world.sendLevels(connection, held->bank);
}

void BankHandler::playerEntered(ClientConnection& connection) {
    tellBalances(connection);
}

void BankHandler::playerMoved(ClientConnection& connection, Position at) {
    for (const NonPlayer* person : m_world.nonPlayersAt(at)) {
        const auto thief = std::find_if(m_thieves.cbegin(), m_thieves.cend(),
                                        [&](const Thief& t) { return t.name == person->name; });
        if (thief == m_thieves.cend())
            continue;
        const QString key = thief->name + QLatin1Char('/') + connection.playerName();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDateTime last = m_lastTheft.value(key);
        if (last.isValid() && last.addSecs(qint64{thief->restMinutes} * 60) > now)
            continue;
        const std::optional<qint64> gold = m_world.goldOf(connection);
        if (!gold || *gold < 1)
            continue;
        const qint64 amount = std::clamp<qint64>(*gold * thief->sharePercent / 100, 1, thief->most);
        const std::optional<qint64> left = m_gold.takeGold(connection.playerName(), amount);
        if (!left)
            continue;
        m_lastTheft.insert(key, now);
        m_world.goldStored(connection, *left);
        connection.send(QStringLiteral("ST_GOLD:") + thief->name + QLatin1Char('~') +
                        QString::number(amount));
    }
}

} // namespace gloomveil::server
