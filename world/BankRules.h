#pragma once

#include <QString>

#include <cstdint>

namespace gloomveil {

/// What the banker says; the blanks push the second sentence onto the
/// label's next line, as the window was drawn for.
namespace banker {
QString welcome();
QString askDeposit();
QString askWithdrawal();
QString changedMind();
QString thanks();
QString needValue();
/// The amount box held this text, which is no number.
QString notNumeric(const QString& text);
QString shortInHand();
QString shortInBank();
/// A negative or zero amount would move gold the other way (or nothing).
QString belowOne();
} // namespace banker

/// The bank window's kinds of transaction: "D" deposit, "W" withdrawal;
/// anything else (empty when the window opens) is unknown.
inline const QString DepositType = QStringLiteral("D");
inline const QString WithdrawalType = QStringLiteral("W");

/// A balance or amount as the bank reads it: the text's numeric value
/// rounded to a whole number (halves away from zero), 0 when it is no
/// number; kept within what the game's labels can hold.
std::int64_t bankAmount(const QString& text);

/// OK pressed in the bank window: the amount box's text against the gold in
/// hand and in the bank as the window shows them.
struct BankOutcome {
    enum class Kind {
        Refused,     ///< the banker says why; the frame stays open, the box takes the focus
        UnknownType, ///< no transaction chosen: a message box, nothing changes
        Done,        ///< new balances, reported with `command`
    };
    Kind kind = Kind::Refused;
    QString talk; ///< the banker's line after a refusal
    std::int64_t hand = 0;
    std::int64_t bank = 0;
    QString command; ///< "BANK:" bank "~" hand
};
BankOutcome bankTransaction(const QString& type, const QString& amountText,
                            const QString& handText, const QString& bankText);

/// ST_GOLD (another stole from this player) and TK_GOLD (this player stole):
/// the line for the scrolling messages and the gold label afterwards.
struct StolenGold {
    QString message;
    QString goldLabel;
};
/// "thief~amount": the thief's name and how much he took.
StolenGold goldStolenFrom(const QString& arguments, const QString& goldLabel);
/// "victim~amount".
StolenGold goldStolenBy(const QString& arguments, const QString& goldLabel);

} // namespace gloomveil
