#include "InGame.h"

#include "CarriedPages.h"
#include "ClientContext.h"
#include "GameModule.h"
#include "PeopleColumn.h"
#include "SlotPicture.h"
#include "TradePage.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmClientMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace gloomveil::test {

frmGame* InGame::screen() const {
    return player.context->game().screen();
}

WorldState& InGame::world() const {
    return player.context->world();
}

bool InGame::settled() const {
    // Counts as settled only when the button exists and is enabled.
    QPushButton* whereAmI = control<QPushButton>("cmdWhereAmI");
    return whereAmI && whereAmI->isEnabled();
}

QString InGame::location() const {
    QLabel* label = control<QLabel>("lblLocation");
    return label ? label->text() : QString();
}

QStringList InGame::people() const {
    QStringList names;
    // Without a screen or people column the list is empty.
    if (!screen() || !screen()->peopleColumn())
        return names;
    // Reads slots 0 to 5 and skips empty labels, so names come out in slot order.
    for (int k = 0; k < 6; ++k)
        if (const QString name = screen()->peopleColumn()->lblRoomPlayer(k)->text();
            !name.isEmpty())
            names += name;
    return names;
}

// Returns -1 when there is no people column or no slot shows that name.
int InGame::slotOf(const QString& name) const {
    if (!screen() || !screen()->peopleColumn())
        return -1;
    for (int k = 0; k < PeopleColumn::SlotCount; ++k)
        if (screen()->peopleColumn()->lblRoomPlayer(k)->text() == name)
            return k;
    return -1;
}

int InGame::health() const {
    // Needs a loaded screen; it is used without a null check.
    return screen()->vitals().pBarHealth()->value();
}

bool InGame::hasWeapon(const QString& id) const {
    const GameLists& lists = world().Lists;
    // Matches on sText in either hand or among the carried weapons.
    return lists.LeftHandItem.sText == id || lists.RightHandItem.sText == id ||
           std::any_of(lists.CarriedWeapons.rows.cbegin(), lists.CarriedWeapons.rows.cend(),
                       [&](const ItemRecord& r) { return r.sText == id; });
}

GridCell InGame::cell() const {
    return gridCellOf({world().PlayerX, world().PlayerY});
}

bool InGame::enter() {
    QTest::mouseClick(player.main().cmdStartGame(), Qt::LeftButton);
    return eventually([&] { return screen() && screen()->isVisible() && settled(); });
}

bool InGame::step(Qt::Key key) {
    QTest::keyClick(screen(), key);
    return eventually([&] { return settled(); });
}

bool InGame::attack(const std::function<bool()>& answered) {
    QTest::mouseClick(screen()->peopleColumn()->cmdAttack(), Qt::LeftButton);
    return eventually(answered);
}

bool walkToTheRat(InGame& player) {
    // Each of the eight right steps must settle; the walk then must end at "Location (028;014)".
    for (int i = 0; i < 8; ++i)
        if (!player.step(Qt::Key_Right))
            return false;
    return player.location() == QLatin1String("Location (028;014)");
}

QString offerSwordForGold(InGame& seller, InGame& buyer, const QString& gold) {
    // The seller takes the sword out of his hand so that he can offer it.
    const QString sword = seller.world().Lists.RightHandItem.sText;
    CarriedPages& pages = *seller.screen()->carriedPages();
    QTest::mouseClick(pages.imgRightHand(), Qt::LeftButton);
    if (!eventually([&] { return seller.world().Lists.RightHandItem.sText.isEmpty(); }))
        return {};

    // He clicks the buyer's picture; the trade button shows for a player.
    PeopleColumn& people = *seller.screen()->peopleColumn();
    // The buyer is found by upper-case user name in the seller's people column.
    const int slot = seller.slotOf(buyer.player.context->core().state().CurrentUserNameUpper);
    if (slot < 0)
        return {};
    QTest::mouseClick(people.RoomPlayerImage(slot), Qt::LeftButton);
    // A hidden trade button after the click means the picked person is not a player, so the offer
    // stops there.
    if (people.cmdStartTrade()->isHidden())
        return {};
    QTest::mouseClick(people.cmdStartTrade(), Qt::LeftButton);
    PeopleColumn& buyerPeople = *buyer.screen()->peopleColumn();
    // The buyer's trade button shows once the seller's request has reached him.
    if (!eventually([&] { return !buyerPeople.cmdStartTrade()->isHidden(); }))
        return {};
    QTest::mouseClick(buyerPeople.cmdStartTrade(), Qt::LeftButton);
    TradePage& buyerPage = *buyer.screen()->tradePage();
    QTest::mouseClick(buyerPage.cmdTradeAccept(), Qt::LeftButton);
    TradePage& sellerPage = *seller.screen()->tradePage();
    if (!eventually([&] { return !sellerPage.cmdMakeOffer()->isHidden(); }))
        return {};

    QTest::mouseClick(seller.control<QPushButton>("cmdWeapons"), Qt::LeftButton);
    // Clicks every weapon slot whose tag matches the sword's id.
    for (int k = 0; k < CarriedPages::WeaponSlots; ++k)
        if (pages.CarriedItem(k)->tag() == sword)
            QTest::mouseClick(pages.CarriedItem(k), Qt::LeftButton);
    QTest::mouseClick(pages.cmdTrade(0), Qt::LeftButton);
    QTest::mouseClick(sellerPage.cmdMakeOffer(), Qt::LeftButton);

    QLineEdit* box = buyerPage.txtTradeGold(0);
    // Selecting first makes the typed gold replace what the box held.
    box->selectAll();
    QTest::keyClicks(box, gold);
    QTest::mouseClick(buyerPage.cmdMakeOffer(), Qt::LeftButton);
    // Done once the seller sees the gold in his box 1 and the buyer sees the sword in item picture
    // 1. The sword's id is returned then, and an empty string on any earlier failure.
    if (!eventually([&] {
            return sellerPage.txtTradeGold(1)->text() == gold &&
                   buyerPage.pctTradeItem(1)->tag() == sword;
        }))
        return {};
    return sword;
}

bool closeTheDeal(InGame& seller, InGame& buyer) {
    TradePage& sellerPage = *seller.screen()->tradePage();
    TradePage& buyerPage = *buyer.screen()->tradePage();
    // Returns false without clicking if the seller's accept button is disabled.
    if (!sellerPage.cmdTradeAccept()->isEnabled())
        return false;
    QTest::mouseClick(sellerPage.cmdTradeAccept(), Qt::LeftButton);
    // After the seller accepts, the buyer's accept button reads "Finalise Deal".
    if (!eventually(
            [&] { return buyerPage.cmdTradeAccept()->text() == QLatin1String("Finalise Deal"); }))
        return false;
    QTest::mouseClick(buyerPage.cmdTradeAccept(), Qt::LeftButton);
    // The deal counts as closed when the seller's page shows its idle text again.
    return eventually(
        [&] { return sellerPage.lblTradeMessage()->text() == QLatin1String(TradePage::IdleText); });
}

QString carriedAfterEntering(ServerFixture& server, const QByteArray& name,
                             const QByteArray& password) {
    auto client = server.client();
    if (!client->login(name, password))
        return {};
    // The login's wait may have taken the bulk texts already.
    if (!waitFor(
            [&] { return !client->commands().filter(QStringLiteral("STOCKDETAILS:")).isEmpty(); }))
        return {};
    // The six acknowledgements are sent in this order, before WHEREAMI.
    for (const char* ack : {"#Started binary map:", "#Done binary map:", "#Started map:",
                            "#Done map:", "#Started stockdetails:", "#Done stock details:"})
        client->send(ack);
    client->send("WHEREAMI:");
    if (client->waitForCommand(QStringLiteral("ROOM-PEOPLE:")).isEmpty())
        return {};
    // The first ITEMS-CARRIED command received, or an empty string when there is none.
    return client->commands().filter(QStringLiteral("ITEMS-CARRIED:")).value(0);
}

Qt::Key arrowFor(StepDirection direction) {
    switch (direction) {
    case StepDirection::North:
        return Qt::Key_Up;
    case StepDirection::South:
        return Qt::Key_Down;
    case StepDirection::East:
        return Qt::Key_Right;
    case StepDirection::West:
        break;
    }
    // West, and any value outside the enum, map to the left arrow.
    return Qt::Key_Left;
}

} // namespace gloomveil::test
