/*
 * Holds the bank window's rules, the banker's lines, and the gold-label arithmetic for thefts.
 * bankAmount turns label or box text into a whole, capped number. bankTransaction checks the
 * amount box in a fixed order and refuses with a banker line at the first failure; on success it
 * returns both new balances and the BANK command that reports them. The theft functions split
 * "name~amount" and adjust the gold label.
 */
#include "BankRules.h"

#include "Conversions.h"

#include <algorithm>
#include <cmath>

namespace gloomveil {

namespace {

// Far beyond any gold the game hands out, and well inside what a double
// holds exactly, so sums and differences of two amounts stay exact.
constexpr double AmountCap = 1e15;

// The padding pushes the following sentence onto the label's next line.
QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

} // namespace

namespace banker {
QString welcome() {
    return QStringLiteral("Hello there valued customer and welcome to Vivezu Rederure Ravi.") +
           blanks(56) + QStringLiteral("How can I help you?");
}
QString askDeposit() {
    return QStringLiteral("Fantastic, how much would you like to deposit today?");
}
QString askWithdrawal() {
    return QStringLiteral("No problem.  How much would you like to withdraw today?");
}
QString changedMind() {
    return QStringLiteral("Changed you mind?") + blanks(52) +
           QStringLiteral("There's a Queue you know");
}
QString thanks() {
    return QStringLiteral("Thank you for your custom.") + blanks(45) +
           QStringLiteral("Anything else I can do for you?");
}
QString needValue() {
    return QStringLiteral("I'm gonna need a value in Amount Box!!");
}
QString notNumeric(const QString& text) {
    return text + QStringLiteral(
                      "?  What does that convert to in Gold.  You have to put a Numeric Value "
                      "in Amount Box!!");
}
QString shortInHand() {
    return QStringLiteral("I'm afraid you don't have enough gold on you to cover that deposit");
}
QString shortInBank() {
    return QStringLiteral(
        "I'm afraid you don't have enough gold in the bank to cover that withdrawal");
}
QString belowOne() {
    return QStringLiteral("We only deal in whole Gold here, one piece or more.  Please put an "
                          "amount of at least 1 in Amount Box!!");
}
} // namespace banker

// The clamp comes first, so llround always fits in 64 bits. "2.5" gives 3 and "-2.5" gives -3.
std::int64_t bankAmount(const QString& text) {
    const double value = std::clamp(ToDouble(text), -AmountCap, AmountCap);
    return static_cast<std::int64_t>(std::llround(value));
}

// The checks run in this order: an empty box, then text that is not a number, then an unknown
// type, then an amount below 1, then too little gold. An empty box therefore gets the banker's
// line even when no type is chosen.
BankOutcome bankTransaction(const QString& type, const QString& amountText,
                            const QString& handText, const QString& bankText) {
    BankOutcome out;
    const QString amountTrimmed = amountText.trimmed();
    if (amountTrimmed.isEmpty()) {
        out.talk = banker::needValue();
        return out;
    }
    if (!isNumericValue(amountTrimmed)) {
        out.talk = banker::notNumeric(amountTrimmed);
        return out;
    }
    if (type != DepositType && type != WithdrawalType) {
        out.kind = BankOutcome::Kind::UnknownType;
        return out;
    }
    const std::int64_t amount = bankAmount(amountTrimmed);
    // A negative deposit would be a withdrawal that skips the bank's check.
    if (amount < 1) {
        out.talk = banker::belowOne();
        return out;
    }
    // Both balances pass through the same cap. A sum of two capped values stays within 2e15, where
    // a double is still exact.
    std::int64_t hand = bankAmount(handText);
    std::int64_t bank = bankAmount(bankText);
    if (type == DepositType) {
        if (hand < amount) {
            out.talk = banker::shortInHand();
            return out;
        }
        // With hand 100, bank 100 and a deposit of 30, the result is bank 130 and hand 70, giving
        // the command "BANK:130~70".
        bank += amount;
        hand -= amount;
    } else {
        if (bank < amount) {
            out.talk = banker::shortInBank();
            return out;
        }
        bank -= amount;
        hand += amount;
    }
    out.kind = BankOutcome::Kind::Done;
    out.hand = hand;
    out.bank = bank;
    // The bank balance comes first, then the hand.
    out.command = QStringLiteral("BANK:%1~%2").arg(bank).arg(hand);
    return out;
}

namespace {

struct TheftFields {
    QString who;
    QString amount;
};

// Without a tilde, the whole trimmed text is the name and the amount is empty. With one, only the
// amount is trimmed.
TheftFields theftFields(const QString& arguments) {
    const qsizetype tilde = arguments.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return {arguments.trimmed(), QString()};
    return {arguments.left(tilde), arguments.mid(tilde + 1).trimmed()};
}

} // namespace

// "THIEF~30" with the label "100" gives "THIEF has stolen 30 Gold from you" and the label "70".
StolenGold goldStolenFrom(const QString& arguments, const QString& goldLabel) {
    const TheftFields f = theftFields(arguments);
    return {f.who + QStringLiteral(" has stolen ") + f.amount + QStringLiteral(" Gold from you"),
            QString::number(bankAmount(goldLabel) - bankAmount(f.amount))};
}

// The thief's side adds the amount to the label. "ANN~30" with "100" gives "You have stolen 30
// from ANN" and "130".
StolenGold goldStolenBy(const QString& arguments, const QString& goldLabel) {
    const TheftFields f = theftFields(arguments);
    return {QStringLiteral("You have stolen ") + f.amount + QStringLiteral(" from ") + f.who,
            QString::number(bankAmount(goldLabel) + bankAmount(f.amount))};
}

} // namespace gloomveil
