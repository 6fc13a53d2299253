#include "BankController.h"

#include "BankRules.h"
#include "CommandSender.h"
#include "GenericCommands.h"
#include "MapPart.h"
#include "UserDialogs.h"
#include "VitalsPanel.h"
#include "WorldMap.h"
#include "frmGame.h"
#include "frmRozedaBank.h"

#include <QLabel>
#include <QLineEdit>

namespace gloomveil {

namespace {

// The scrolling messages' own red (0x00BBGGRR).
constexpr std::uint32_t MessageRed = 255;

/// A label the game screen has not been told yet reads as no gold.
QString balanceText(const QString& label) {
    return label.trimmed().isEmpty() ? QStringLiteral("0") : label;
}

} // namespace

BankController::BankController(Needs needs)
    : m_needs(std::move(needs)) {}

BankController::~BankController() {
    close();
}

frmRozedaBank* BankController::window() const {
    return m_window;
}

void BankController::open() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    close();
    // A child of the game screen: it goes with it, and opens over it.
    auto* window = new frmRozedaBank(screen);
    m_window = window;
    QObject::connect(window, &frmRozedaBank::okClicked, window, [this] { ok(); });
    QObject::connect(window, &frmRozedaBank::leaveClicked, window, [this] { leave(); });
    balancesSet();
    const QPoint centre = screen->geometry().center();
    window->move(centre - QPoint(window->width() / 2, window->height() / 2));
    window->show();
    window->raise();
    window->activateWindow();
}

void BankController::balancesSet() {
    frmGame* screen = m_needs.screen.get();
    if (!screen || !m_window)
        return;
    m_window->lblGoldOnHand()->setText(balanceText(screen->goldLabel()));
    m_window->lblGoldInBank()->setText(balanceText(screen->vitals().lblGoldInBank()->text()));
}

void BankController::ok() {
    frmRozedaBank* window = m_window;
    if (!window)
        return;
    const BankOutcome outcome =
        bankTransaction(window->transactionType(), window->txtGoldAmount()->text(),
                        window->lblGoldOnHand()->text(), window->lblGoldInBank()->text());
    switch (outcome.kind) {
    case BankOutcome::Kind::Refused:
        window->lblBankTalk()->setText(outcome.talk);
        window->focusAmount();
        return;
    case BankOutcome::Kind::UnknownType:
        m_needs.dialogs.messageBox(QStringLiteral("Unknown tran type"));
        break;
    case BankOutcome::Kind::Done: {
        const QString hand = QString::number(outcome.hand);
        const QString bank = QString::number(outcome.bank);
        window->lblGoldOnHand()->setText(hand);
        window->lblGoldInBank()->setText(bank);
        if (frmGame* screen = m_needs.screen.get()) {
            screen->setGoldLabel(hand);
            screen->vitals().lblGoldInBank()->setText(bank);
        }
        m_needs.sender.SendCommand(outcome.command);
        break;
    }
    }
    // The message box or the send may have ended the session.
    if (!m_window)
        return;
    m_window->closeTransaction();
    m_window->txtGoldAmount()->setText(QStringLiteral("0"));
    m_window->lblBankTalk()->setText(banker::thanks());
}

void BankController::leave() {
    close();
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    if (MapPart* map = screen->mapPart()) {
        map->setPlayerMarkerVisible(true);
        // The bank's door is to the east.
        map->step(StepDirection::East);
    }
}

void BankController::close() {
    if (!m_window)
        return;
    frmRozedaBank* window = m_window;
    m_window.clear();
    window->hide();
    // Later, not now: we may be inside one of the window's own signals.
    window->deleteLater();
}

void BankController::screenUnloading() {
    close();
}

void BankController::onStolenFrom(const QString& text) {
    if (m_needs.playSound)
        m_needs.playSound(QStringLiteral("SpellWarning.wav"));
    frmGame* screen = m_needs.screen.get();
    // The gold in hand is the game screen's label; without it there is
    // nothing to take it from.
    if (!screen)
        return;
    const StolenGold theft = goldStolenFrom(commandArguments(text), screen->goldLabel());
    screen->DisplayScrollMessage(theft.message, MessageRed);
    screen->setGoldLabel(theft.goldLabel);
}

void BankController::onStoleFrom(const QString& text) {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    const StolenGold theft = goldStolenBy(commandArguments(text), screen->goldLabel());
    screen->DisplayScrollMessage(theft.message, MessageRed);
    screen->setGoldLabel(theft.goldLabel);
}

} // namespace gloomveil
