/*
 * Runs a two-player trade on the trade page as a handshake of server commands: request, accept,
 * offers, MAKEDEAL, and the final items command. The state lives in widget texts: the status label
 * and the accept and cancel captions. pressAccept and pressCancel compare the captions, and
 * startTrade the status label, with the constants here to decide what a press means, while the
 * server handlers set them. resetSides and ClearTradeScreen return the page to idle, and
 * endWithSelected drops the person selection so a later Start Trade has nobody to ask.
 */
#include "TradeController.h"

#include "CarriedPages.h"
#include "CommandSender.h"
#include "Conversions.h"
#include "GenericCommands.h"
#include "ListPictures.h"
#include "PeopleColumn.h"
#include "PictureList.h"
#include "SlotPicture.h"
#include "TellarineInterface.h"
#include "TradePage.h"
#include "TradeRules.h"
#include "UserDialogs.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace gloomveil {

namespace {

// These texts are compared with the label and captions, so changing one changes which branch a
// press takes.
const QString RequestText = QStringLiteral("Player would like to trade with you.  Do you accept?");
const QString WaitingText = QStringLiteral("Waiting for player to accept trade");
const QString PartnerOfferedText = QStringLiteral("Player has made an offer.");
const QString AcceptCaption = QStringLiteral("Accept");
const QString AcceptOfferCaption = QStringLiteral("Accept Offer");
const QString FinaliseCaption = QStringLiteral("Finalise Deal");
const QString WithdrawCaption = QStringLiteral("Withdraw");
const QString DeclineCaption = QStringLiteral("Decline");

// startTrade sends a request only while the status label holds this text.
QString idleText() {
    return QString::fromLatin1(TradePage::IdleText);
}

} // namespace

TradeController::TradeController(Needs needs, QObject* parent)
    : QObject(parent)
    , m_needs(std::move(needs)) {}

// The screen is each connection's context object, so Qt disconnects the lambdas when that screen
// is destroyed.
void TradeController::connectScreen(frmGame& screen) {
    TradePage& trade = *screen.tradePage();
    connect(&trade, &TradePage::addGoldClicked, &screen, [this] { addGold(); });
    connect(&trade, &TradePage::subtractGoldClicked, &screen, [this] { subtractGold(); });
    connect(&trade, &TradePage::goldLeft, &screen, [this] { clampGold(); });
    connect(&trade, &TradePage::makeOfferClicked, &screen, [this] { makeOffer(); });
    connect(&trade, &TradePage::acceptClicked, &screen, [this] { pressAccept(); });
    connect(&trade, &TradePage::cancelClicked, &screen, [this] { pressCancel(); });
    connect(screen.peopleColumn()->cmdStartTrade(), &QPushButton::clicked, &screen,
            [this] { startTrade(); });
    // Trade buttons 0, 1 and 2 belong to the weapons, spells and backpack pages, in putItem's
    // order.
    for (int k = 0; k < 3; ++k)
        connect(screen.carriedPages()->cmdTrade(k), &QPushButton::clicked, &screen,
                [this, k] { putItem(k); });
}

// With no playerDead function set, the player counts as alive.
bool TradeController::dead() const {
    return m_needs.playerDead && m_needs.playerDead();
}

TradePage* TradeController::page() const {
    frmGame* screen = m_needs.screen.get();
    return screen ? screen->tradePage() : nullptr;
}

void TradeController::message(const QString& text) {
    if (frmGame* screen = m_needs.screen.get())
        screen->DisplayScrollMessage(text, pellorin::DefaultMessageColour);
}

// Every command's partner name comes from this label, set by startTrade or onTradeRequest.
QString TradeController::partner() const {
    const TradePage* trade = page();
    return trade ? trade->lblTradePlayer()->text() : QString();
}

// Reached only from startTrade after its screen check; both gold boxes are enabled and set to "0".
void TradeController::openGold() {
    TradePage& trade = *page();
    trade.cmdAddGold()->setEnabled(true);
    trade.cmdSubtractGold()->setEnabled(true);
    for (int k = 0; k < 2; ++k) {
        trade.txtTradeGold(k)->setEnabled(true);
        trade.txtTradeGold(k)->setText(QStringLiteral("0"));
        trade.lblGoldCaption(k)->show();
    }
    trade.txtTradeGold(1)->show();
}

// Dereferences the page, so callers check for a loaded screen first. It leaves the partner label
// and the button captions alone.
void TradeController::resetSides() {
    TradePage& trade = *page();
    trade.pctTradeWith()->hide();
    trade.lblTradeMessage()->setText(idleText());
    trade.lblTradeMessage()->show();
    trade.lblGoldCaption(0)->hide();
    trade.lblGoldCaption(1)->hide();
    trade.txtTradeGold(1)->hide();
    trade.txtTradeGold(0)->setText(QStringLiteral("0"));
    trade.txtTradeGold(1)->setText(QStringLiteral("0"));
    trade.clearItem(0);
    trade.clearItem(1);
    trade.lblTradeItemDesc(0)->setText(QString::fromLatin1(TradePage::NoItemText));
    trade.lblTradeItemDesc(1)->setText(QString());
    // The next partner has offered nothing yet.
    trade.lblTradeTitle(1)->setText(QStringLiteral("Offers"));
}

// Dereferences the screen, so callers check for a screen or page first.
void TradeController::endWithSelected() {
    m_needs.screen.get()->clearPersonSelection();
    // Nobody is the trade's person any more: a later Start Trade asks no one.
    m_needs.world.Lists.SelectedPersonSlot = -1;
}

// ---- the player's actions

void TradeController::startTrade() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    TradePage& trade = *screen->tradePage();
    screen->selectTab(6);
    const QString status = trade.lblTradeMessage()->text();
    // A pending request: the press opens the page with Accept and Decline ready.
    if (status == RequestText) {
        trade.cmdTradeAccept()->setText(AcceptCaption);
        trade.cmdTradeAccept()->setEnabled(true);
        trade.cmdTradeAccept()->show();
        trade.cmdTradeCancel()->setText(DeclineCaption);
        trade.cmdTradeCancel()->show();
        openGold();
    } else if (status == idleText()) {
        const GameLists& lists = m_needs.world.Lists;
        const int slot = lists.SelectedPersonSlot;
        PeopleColumn& people = *screen->peopleColumn();
        const QString name = slot >= 0 && slot < PeopleColumn::SlotCount
                                 ? people.lblRoomPlayer(slot)->text().trimmed()
                                 : QString();
        // Nobody to ask: the page only opens.
        if (!name.isEmpty()) {
            trade.lblTradeMessage()->setText(WaitingText);
            message(WaitingText);
            m_needs.sender.SendCommand(QStringLiteral("TRADEWITH:") + name);
            // The partner's picture is the person's room image, drawn from the small picture list.
            const SlotPicture* picture = people.RoomPlayerImage(slot);
            trade.pctTradeWith()->setPicture(
                picture->pictureNumber(), m_needs.smallPictures.picture(picture->pictureNumber()));
            trade.pctTradeWith()->show();
            trade.lblTradePlayer()->setText(name);
            trade.cmdTradeAccept()->hide();
            trade.cmdTradeCancel()->setText(WithdrawCaption);
            trade.cmdTradeCancel()->setEnabled(true);
            trade.cmdTradeCancel()->show();
            openGold();
        }
    }
    // The screen is read again before the focus is reset.
    if ((screen = m_needs.screen.get()))
        screen->ResetFocus();
}

void TradeController::putItem(int k) {
    frmGame* screen = m_needs.screen.get();
    // Only buttons 0 to 2 exist; any other k is ignored.
    if (!screen || dead() || k < 0 || k > 2)
        return;
    const CarriedPage which = k == 0   ? CarriedPage::Weapons
                              : k == 1 ? CarriedPage::Spells
                                       : CarriedPage::Backpack;
    CarriedPages& carried = *screen->carriedPages();
    TradePage& trade = *screen->tradePage();
    const int slot = carried.selectedSlot(which);
    const GameLists& lists = m_needs.world.Lists;
    const CarriedItemList& list = k == 0   ? lists.CarriedWeapons
                                  : k == 1 ? lists.CarriedSpells
                                           : lists.BackpackItems;
    // The page slot is relative to displayOffset, as elsewhere; no selection gives no row.
    const ItemRecord* row = slot >= 0 ? list.rowAt(list.displayOffset + slot) : nullptr;
    // With an empty slot, the page is shown but no item is placed.
    if (!row || row->sText.trimmed().isEmpty()) {
        screen->selectTab(6);
        return;
    }
    const int number = ListPictures::numberOf(row->sNumber);
    SlotPicture* item = trade.pctTradeItem(0);
    item->setPicture(number, m_needs.itemPictures.picture(number));
    trade.lblTradeItemDesc(0)->setText(row->sItemDescription.trimmed());
    QProgressBar* repair = trade.prgTradeStateOfRepair(0);
    QLabel* level = trade.TradeItemLevel(0);
    // The type letter goes out with the offer; the partner's onMakeOffer hides the repair bar for
    // "B" and shows the level only for "S".
    switch (which) {
    case CarriedPage::Weapons:
        repair->setValue(carried.prgStateOfRepair(slot)->value());
        repair->show();
        level->hide();
        m_offeredItemType = QStringLiteral("W");
        break;
    case CarriedPage::Spells:
        repair->setValue(carried.prgSpellStateOfRepair(slot)->value());
        repair->show();
        level->setText(carried.SpellLevel(slot)->text());
        level->show();
        m_offeredItemType = QStringLiteral("S");
        break;
    case CarriedPage::Backpack:
        // A backpack item's repair is parsed and clamped to 0–100, hidden but still sent with the
        // offer.
        repair->setValue(std::clamp(ToLong(row->sStateOfRepair), 0, 100));
        repair->hide();
        level->hide();
        m_offeredItemType = QStringLiteral("B");
        break;
    }
    item->show();
    // The tag holds the item's text id, which makeOffer and the final command send.
    item->setTag(row->sText.trimmed());
    screen->selectTab(6);
    screen->ResetFocus();
}

void TradeController::addGold() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    QLineEdit* gold = screen->tradePage()->txtTradeGold(0);
    // raisedGold is given the gold label as well as the typed amount.
    gold->setText(raisedGold(gold->text(), screen->goldLabel()));
}

void TradeController::subtractGold() {
    if (TradePage* trade = page())
        trade->txtTradeGold(0)->setText(loweredGold(trade->txtTradeGold(0)->text()));
}

void TradeController::clampGold() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    QLineEdit* gold = screen->tradePage()->txtTradeGold(0);
    gold->setText(clampedGold(gold->text(), screen->goldLabel()));
}

void TradeController::makeOffer() {
    TradePage* trade = page();
    if (!trade || dead())
        return;
    // What is typed counts as it would when the box lets go of the focus.
    clampGold();
    QLineEdit* gold = trade->txtTradeGold(0);
    const SlotPicture* item = trade->pctTradeItem(0);
    // A gold amount reading 0 with no item placed means there is nothing to offer.
    if (ToDouble(gold->text()) == 0 && item->isHidden()) {
        message(QStringLiteral("You have not selected anything to offer."));
        return;
    }
    message(QStringLiteral("You have made an offer"));
    // Once offered, gold can't be changed; openGold enables it again for the next trade.
    trade->cmdAddGold()->setEnabled(false);
    trade->cmdSubtractGold()->setEnabled(false);
    trade->txtTradeGold(0)->setEnabled(false);
    trade->txtTradeGold(1)->setEnabled(false);
    trade->lblTradeMessage()->setText(
        QStringLiteral("Waiting for players response to your offer."));
    // The item id is sent empty when no item is placed.
    m_needs.sender.SendCommand(makeOfferText(
        partner(), m_offeredItemType, item->isHidden() ? QString() : item->tag(),
        trade->prgTradeStateOfRepair(0)->value(), trade->TradeItemLevel(0)->text(), gold->text()));
    trade->cmdMakeOffer()->setEnabled(false);
    // There is an offer to accept once the partner's has come.
    if (trade->lblTradeTitle(1)->text() == PartnerOfferedText)
        trade->cmdTradeAccept()->setEnabled(true);
}

void TradeController::pressAccept() {
    frmGame* screen = m_needs.screen.get();
    if (!screen || dead())
        return;
    TradePage& trade = *screen->tradePage();
    // Accept sends TRADEACCEPT, Accept Offer sends MAKEDEAL, Finalise Deal sends both sides'
    // items, and any other caption only shows an error.
    const QString caption = trade.cmdTradeAccept()->text();
    if (caption == AcceptCaption) {
        m_needs.sender.SendCommand(QStringLiteral("TRADEACCEPT:") + partner());
        message(QStringLiteral("You have agreed to trade"));
        trade.cmdMakeOffer()->setEnabled(true);
        trade.cmdMakeOffer()->show();
        trade.cmdTradeAccept()->setText(AcceptOfferCaption);
        // Accept Offer stays off until both offers exist; makeOffer or onMakeOffer turns it on.
        trade.cmdTradeAccept()->setEnabled(false);
        trade.cmdTradeCancel()->setText(WithdrawCaption);
        trade.cmdTradeCancel()->setEnabled(true);
        trade.lblTradeMessage()->setText(QStringLiteral(
            "Now you have accepted to trade.  Select your item and gold and click 'Make Offer'"));
        return;
    }
    if (caption == AcceptOfferCaption) {
        m_needs.sender.SendCommand(QStringLiteral("MAKEDEAL:") + partner());
        trade.cmdTradeCancel()->setEnabled(false);
        trade.cmdTradeAccept()->setEnabled(false);
        return;
    }
    if (caption != FinaliseCaption) {
        m_needs.dialogs.errorBox(QString::fromLatin1(CaptionChangedText));
        return;
    }
    // Both sides are read from the page here, before resetSides clears the tags and gold they come
    // from.
    m_needs.sender.SendCommand(tradeItemsText(
        partner(), trade.pctTradeItem(0)->tag(), trade.prgTradeStateOfRepair(0)->value(),
        trade.txtTradeGold(0)->text(), trade.pctTradeItem(1)->tag(),
        trade.prgTradeStateOfRepair(1)->value(), trade.txtTradeGold(1)->text()));
    // The buttons stay in view, off, until the server has made the trade.
    trade.cmdTradeCancel()->setEnabled(false);
    trade.cmdTradeAccept()->setEnabled(false);
    resetSides();
    endWithSelected();
    // Unlike ClearTradeScreen, the accept and cancel buttons are left in view.
    screen->selectTab(0);
}

void TradeController::pressCancel() {
    frmGame* screen = m_needs.screen.get();
    if (!screen || dead())
        return;
    TradePage& trade = *screen->tradePage();
    const QString caption = trade.cmdTradeCancel()->text();
    const QString with = partner();
    // The caption and partner were read above; resetSides changes neither, but the page is idle
    // before any command goes.
    resetSides();
    if (caption == WithdrawCaption) {
        m_needs.sender.SendCommand(QStringLiteral("TRADEWITHDRAW:") + with);
        message(QStringLiteral("You have withdrawn from the trade"));
    } else if (caption == DeclineCaption) {
        m_needs.sender.SendCommand(QStringLiteral("TRADEDECLINE:") + with);
        message(QStringLiteral("You have declined to trade"));
    } else {
        m_needs.dialogs.errorBox(QString::fromLatin1(CaptionChangedText));
        m_needs.sender.SendCommand(QStringLiteral("TRADEDECLINE:") + with);
    }
    // The box may have outlived the screen.
    if (!(screen = m_needs.screen.get()))
        return;
    trade.cmdTradeAccept()->hide();
    trade.cmdTradeCancel()->hide();
    trade.cmdMakeOffer()->hide();
    trade.pctTradeItem(1)->hide();
    screen->selectTab(0);
    endWithSelected();
}

// ---- the server's word

void TradeController::onTradeRequest(const QString& text) {
    // The request is parsed before the screen check, so it is read even when no screen is loaded.
    const TradeRequest request = parseTradeRequest(commandArguments(text));
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    TradePage& trade = *screen->tradePage();
    trade.lblTradeMessage()->show();
    trade.lblTradeMessage()->setText(RequestText);
    message(RequestText);
    screen->peopleColumn()->cmdStartTrade()->show();
    trade.cmdTradeCancel()->setEnabled(true);
    trade.lblTradePlayer()->setText(request.requester);
    int picture = request.picture;
    const PeopleList& people = m_needs.world.Lists.RoomPeople;
    // The picture from the request is replaced by the requester's class picture when the first
    // matching name is found among the room's people.
    for (int row = 0; row < people.count(); ++row) {
        if (people.rows.at(row).sUserName == request.requester) {
            picture = ListPictures::numberOf(people.rows.at(row).lClass);
            break;
        }
    }
    trade.pctTradeWith()->setPicture(picture, m_needs.smallPictures.picture(picture));
    trade.pctTradeWith()->show();
    trade.cmdTradeAccept()->setText(AcceptCaption);
    trade.cmdTradeAccept()->setEnabled(true);
    trade.cmdTradeAccept()->show();
    trade.cmdTradeCancel()->setText(DeclineCaption);
    trade.cmdTradeCancel()->show();
}

void TradeController::onTradeAccept(const QString&) {
    TradePage* trade = page();
    if (!trade)
        return;
    trade->lblTradeMessage()->show();
    trade->lblTradeMessage()->setText(QStringLiteral(
        "Player has accepted your offer to trade.  Select your item and gold and click 'Make "
        "Offer'"));
    message(QStringLiteral("Player has accepted your offer to trade."));
    trade->cmdMakeOffer()->setEnabled(true);
    trade->cmdMakeOffer()->show();
    trade->cmdTradeAccept()->setText(AcceptOfferCaption);
    trade->cmdTradeAccept()->setEnabled(false);
    trade->cmdTradeAccept()->show();
}

void TradeController::onTradeDecline(const QString&) {
    if (!page())
        return;
    // The page is looked up again; onTradeWithdraw does the same.
    page()->lblTradeMessage()->setText(idleText());
    message(QStringLiteral("Player has declined your offer to trade."));
    endWithSelected();
    ClearTradeScreen();
}

void TradeController::onTradeWithdraw(const QString&) {
    if (!page())
        return;
    page()->lblTradeMessage()->setText(idleText());
    message(QStringLiteral("Player has withdrawn from the trade."));
    endWithSelected();
    ClearTradeScreen();
}

void TradeController::onMakeOffer(const QString& text) {
    const PartnerOffer offer = parsePartnerOffer(commandArguments(text));
    TradePage* trade = page();
    if (!trade)
        return;
    trade->lblTradeMessage()->hide();
    // makeOffer checks for this title to enable Accept Offer.
    trade->lblTradeTitle(1)->setText(PartnerOfferedText);
    message(PartnerOfferedText);
    SlotPicture* item = trade->pctTradeItem(1);
    item->setTag(offer.item);
    if (!offer.item.isEmpty())
        item->show();
    QProgressBar* repair = trade->prgTradeStateOfRepair(1);
    QLabel* level = trade->TradeItemLevel(1);
    // A negative repair hides the bar and leaves the level's visibility as it was.
    if (offer.repair < 0) {
        repair->hide();
    } else {
        repair->setValue(std::clamp(offer.repair, 0, 100));
        repair->setVisible(offer.type != QLatin1String("B"));
        level->setVisible(offer.type == QLatin1String("S"));
    }
    level->setText(offer.level);
    trade->txtTradeGold(1)->setText(offer.gold);
    trade->txtTradeGold(1)->show();
    trade->cmdTradeAccept()->setText(AcceptOfferCaption);
    trade->cmdTradeAccept()->show();
    // A picture of -1 leaves the item's previous picture.
    if (offer.picture != -1)
        item->setPicture(offer.picture, m_needs.itemPictures.picture(offer.picture));
    if (offer.hasDescription)
        trade->lblTradeItemDesc(1)->setText(offer.description);
    trade->lblGoldCaption(1)->show();
    trade->cmdTradeCancel()->setText(DeclineCaption);
    // Make Offer showing but disabled means our offer is already out, so Accept Offer works
    // whichever offer came first.
    if (!trade->cmdMakeOffer()->isHidden() && !trade->cmdMakeOffer()->isEnabled())
        trade->cmdTradeAccept()->setEnabled(true);
}

void TradeController::onMakeDeal(const QString&) {
    TradePage* trade = page();
    if (!trade)
        return;
    trade->lblTradeMessage()->show();
    trade->lblTradeMessage()->setText(QStringLiteral("Player has accepted your offer."));
    message(QStringLiteral("Player has accepted your offer."));
    // The next accept press sends the final items command.
    trade->cmdTradeAccept()->setText(FinaliseCaption);
    trade->cmdMakeOffer()->hide();
}

void TradeController::onTradeFinal(const QString&) {
    TradePage* trade = page();
    if (!trade)
        return;
    // Unlike a decline, the person selection is kept.
    trade->cmdTradeCancel()->setEnabled(false);
    trade->cmdTradeAccept()->setEnabled(false);
    ClearTradeScreen();
}

// Selects tab 0, hides the three action buttons and returns both sides and the status label to
// idle.
void TradeController::ClearTradeScreen() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    TradePage& trade = *screen->tradePage();
    screen->selectTab(0);
    trade.cmdTradeAccept()->hide();
    trade.cmdTradeCancel()->hide();
    trade.cmdMakeOffer()->hide();
    resetSides();
}

} // namespace gloomveil
