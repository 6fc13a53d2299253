/*
 * Carries out item actions for both the server and the player. Server replies for take, drop and
 * equip update the world lists through the apply helpers, redraw the room column or carried pages,
 * play a sound and log a coloured line. The player's clicks and buttons check for the screen and a
 * living player, then send text commands of the form "VERB:item~location". The screen is fetched
 * again on each use because it may be gone, which is why most methods test it. selectWeapon and
 * selectBackpackItem set m_selectedItem and m_lastClicked, which drop, equip and use later read,
 * so a selection has to come first.
 */
#include "ItemsController.h"

#include "CommandSender.h"
#include "GenericCommands.h"
#include "HeldBars.h"
#include "HeldItems.h"
#include "InformationList.h"
#include "InformationPanel.h"
#include "ItemActions.h"
#include "ListPictures.h"
#include "PictureList.h"
#include "Potions.h"
#include "RoomItemsColumn.h"
#include "SlotPicture.h"
#include "UserDialogs.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

namespace gloomveil {

namespace {

// 0x00BBGGRR, as the server and the message log write colours.
constexpr std::uint32_t Blue = 16711680;
// 16711680 is 0xFF0000, the full blue byte, and 255 is 0x0000FF, the full red byte.
constexpr std::uint32_t Red = 255;

// For example, ("Attack Power: ", "12") gives "Attack Power: 12 at 100% strength".
QString atFullStrength(const QString& what, const QString& value) {
    return what + value + QStringLiteral(" at 100% strength");
}

} // namespace

ItemsController::ItemsController(Needs needs)
    : m_needs(std::move(needs)) {}

bool ItemsController::dead() const {
    // Without a playerDead callback the player counts as alive.
    return m_needs.playerDead && m_needs.playerDead();
}

void ItemsController::message(const QString& text, std::uint32_t colour) {
    if (frmGame* screen = m_needs.screen.get())
        screen->DisplayScrollMessage(text, colour);
}

void ItemsController::play(const QString& sound) {
    if (m_needs.playSound)
        m_needs.playSound(sound);
}

// ---- inbound

void ItemsController::onTakeSuccess(const QString& text) {
    GameLists& lists = m_needs.world.Lists;
    // The taken item's lines that went unused are passed on to the information list.
    const TakeSuccess taken = applyTakeSuccess(lists, commandArguments(text));
    m_needs.infoList.addLines(taken.ignored);
    frmGame* screen = m_needs.screen.get();
    if (taken.gold) {
        // Gold joins the label, never a list; the server is told to forget
        // the entry as for any gold that arrives.
        if (screen)
            screen->setGoldLabel(addGold(screen->goldLabel(), taken.description));
        // The delete command is sent even without a screen; only the label update needs one.
        m_needs.sender.SendCommand(QStringLiteral("DELETE-GOLD:") + taken.sText);
    }
    if (screen) {
        screen->roomItemsColumn()->DisplayItemsInRoom();
        screen->carriedPages()->displayAll();
    }
    // The sound and message come whether or not a screen exists, though message itself drops the
    // line without one.
    play(QStringLiteral("Pickup.wav"));
    message(QStringLiteral("You have taken the ") + taken.description, Blue);
}

void ItemsController::onTakeFailed(const QString&) {
    message(QStringLiteral("You have failed to take the item "), Red);
}

void ItemsController::onTaken(const QString& text) {
    const OtherPersonsItem taken = applyTaken(m_needs.world.Lists, commandArguments(text));
    if (frmGame* screen = m_needs.screen.get())
        screen->roomItemsColumn()->DisplayItemsInRoom();
    // When someone else takes an item only the room column changes, because the player's own pages
    // are untouched.
    message(taken.person + QStringLiteral(" has taken the ") + taken.description, Red);
}

void ItemsController::onDropSuccess(const QString& text) {
    const DropSuccess dropped = applyDropSuccess(m_needs.world.Lists, commandArguments(text));
    m_needs.infoList.addLines(dropped.ignored);
    if (frmGame* screen = m_needs.screen.get()) {
        screen->carriedPages()->displayAll();
        screen->roomItemsColumn()->DisplayItemsInRoom();
    }
    // An unknown type raises the error box after both redraws but before the sound and message.
    if (dropped.unknownType)
        m_needs.dialogs.messageBox(QStringLiteral("ERROR!"));
    play(QStringLiteral("Drop.wav"));
    message(QStringLiteral("You have dropped the ") + dropped.description, Blue);
}

void ItemsController::onDropped(const QString& text) {
    const OtherPersonsItem dropped = applyDropped(m_needs.world.Lists, commandArguments(text));
    m_needs.infoList.addLines(dropped.ignored);
    if (frmGame* screen = m_needs.screen.get())
        screen->roomItemsColumn()->DisplayItemsInRoom();
    message(dropped.person + QStringLiteral(" has dropped the ") + dropped.description, Blue);
}

void ItemsController::onEquipped(const QString& text) {
    const QString held = commandArguments(text);
    // Read before anything changes: a list that cannot be read leaves the bars.
    const HeldPowers powers = held.isEmpty() ? HeldPowers{} : processAllItemsHeld(held);
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    showHeldPowers(*screen, powers);
    // With empty arguments, default powers are shown first and then both hand bars are hidden.
    if (held.isEmpty())
        hideHandBars(*screen);
}

// ---- the player's actions

void ItemsController::slotClicked(CarriedPage page, int slot) {
    // A single click on a spells slot does nothing here.
    if (page == CarriedPage::Weapons)
        selectWeapon(slot);
    else if (page == CarriedPage::Backpack)
        selectBackpackItem(slot);
}

void ItemsController::slotDoubleClicked(CarriedPage page, int slot) {
    frmGame* screen = m_needs.screen.get();
    if (!screen || page == CarriedPage::Spells)
        return;
    // Only a slot that shows an item acts: an empty one would act on
    // whatever was selected before.
    const CarriedPages& carried = *screen->carriedPages();
    const SlotPicture* picture =
        page == CarriedPage::Weapons ? carried.CarriedItem(slot) : carried.BackPack(slot);
    if (picture->tag().trimmed().isEmpty())
        return;
    // equip acts on m_selectedItem and use acts on m_lastClicked, both of which are set when the
    // slot is selected.
    if (page == CarriedPage::Weapons)
        equip();
    else
        use();
}

void ItemsController::showPicture(const QString& sNumber) {
    frmGame* screen = m_needs.screen.get();
    const int number = ListPictures::numberOf(sNumber);
    // A number of zero or less clears the picture through a null pixmap.
    screen->pctDisplay0()->setPicture(number > 0 ? m_needs.itemPictures.picture(number)
                                                 : QPixmap());
}

void ItemsController::selectWeapon(int slot) {
    frmGame* screen = m_needs.screen.get();
    if (!screen || dead())
        return;
    CarriedPages& carried = *screen->carriedPages();
    // Clicking the slot that is already selected does nothing, so the panel is not rebuilt.
    if (slot < 0 || slot >= CarriedPages::WeaponSlots ||
        carried.selectedSlot(CarriedPage::Weapons) == slot)
        return;
    const QString identifier = carried.CarriedItem(slot)->tag().trimmed();
    if (identifier.isEmpty())
        return;
    const CarriedItemList& weapons = m_needs.world.Lists.CarriedWeapons;
    // The row adds the page offset: with offset 6, for example, slot 1 reads row 7. A missing row
    // stops the selection before any state changes.
    const ItemRecord* weapon = weapons.rowAt(weapons.displayOffset + slot);
    if (!weapon)
        return;
    screen->ResetOtherTabs();
    // These two fields are what drop, equip and use read later.
    m_lastClicked = slot;
    screen->EnableItemButtons(slot);
    carried.selectSlot(CarriedPage::Weapons, slot);
    m_selectedItem = identifier;

    const ItemDetailsRecord& details =
        m_needs.world.Items.at(ListPictures::numberOf(weapon->sNumber));
    InformationPanel& panel = *screen->pctDisplay0();
    showPicture(weapon->sNumber);
    panel.lblTitle()->setText(weapon->sItemDescription.trimmed());
    // setInformation turns the leading "\r" into a line break.
    panel.setInformation(QStringLiteral("\r") + details.Description);
    panel.rtbInformation()->show();
    panel.lblPowerInfo()->setText(atFullStrength(QStringLiteral("Attack Power: "), weapon->sPower));
    panel.lblPowerInfo()->show();
    panel.lblDefenceInfo()->setText(
        atFullStrength(QStringLiteral("Defence Power: "), QString::number(details.DefencePower)));
    panel.lblDefenceInfo()->show();
    // Only the weapons page's drop button is enabled here; selecting a backpack item leaves drops
    // alone.
    carried.cmdDrop(0)->setEnabled(true);
    screen->focusMap();
}

void ItemsController::selectBackpackItem(int slot) {
    frmGame* screen = m_needs.screen.get();
    if (!screen || dead())
        return;
    CarriedPages& carried = *screen->carriedPages();
    if (slot < 0 || slot >= CarriedPages::BackpackSlots ||
        carried.selectedSlot(CarriedPage::Backpack) == slot)
        return;
    const QString identifier = carried.BackPack(slot)->tag().trimmed();
    if (identifier.isEmpty())
        return;
    const CarriedItemList& backpack = m_needs.world.Lists.BackpackItems;
    const ItemRecord* item = backpack.rowAt(backpack.displayOffset + slot);
    if (!item)
        return;
    screen->ResetOtherTabs();
    m_lastClicked = slot;
    screen->EnableItemButtons(slot);
    carried.selectSlot(CarriedPage::Backpack, slot);
    m_selectedItem = identifier;

    InformationPanel& panel = *screen->pctDisplay0();
    showPicture(item->sNumber);
    panel.setInformation(QStringLiteral("\r") +
                         m_needs.world.Items.at(ListPictures::numberOf(item->sNumber)).Description);
    // Backpack items show no power lines, and their title is set untrimmed.
    panel.lblPowerInfo()->hide();
    panel.lblDefenceInfo()->hide();
    panel.rtbInformation()->show();
    panel.lblTitle()->setText(item->sItemDescription);
}

void ItemsController::roomItemClicked(int slot) {
    frmGame* screen = m_needs.screen.get();
    if (!screen || dead() || slot < 0 || slot >= RoomItemsColumn::SlotCount)
        return;
    const QString identifier = screen->roomItemsColumn()->RoomItem(slot)->tag().trimmed();
    if (identifier.isEmpty())
        return;
    // The item stays in the room until the server's answer moves it.
    m_needs.sender.SendCommand(QStringLiteral("TAKE:") + identifier + QLatin1Char('~') +
                               m_needs.world.CurrentLocation);
}

// The slot argument is not used.
void ItemsController::information(int) {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    screen->showInformationPanel();
    screen->ResetFocus();
}

void ItemsController::drop(int page) {
    frmGame* screen = m_needs.screen.get();
    if (!screen || page < 0 || page > 2)
        return;
    // The command is skipped when the player is dead or nothing is selected, but the button is
    // still disabled and the tabs and focus are still reset.
    if (!dead() && !m_selectedItem.isEmpty())
        m_needs.sender.SendCommand(QStringLiteral("DROP:") + m_selectedItem + QLatin1Char('~') +
                                   m_needs.world.CurrentLocation);
    screen->carriedPages()->cmdDrop(page)->setEnabled(false);
    screen->ResetOtherTabs();
    screen->ResetFocus();
}

void ItemsController::equip() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    CarriedPages& carried = *screen->carriedPages();
    // The drop button is greyed before the dead check, so a dead player's press still disables it.
    carried.cmdDrop(0)->setEnabled(false);
    if (dead())
        return;
    // The left hand sends "~1" and the right hand "~2". A full pair of hands shows a dialog
    // instead, and an item that is not carried sends nothing.
    switch (equipWeapon(m_needs.world.Lists, m_selectedItem)) {
    case EquipOutcome::LeftHand:
        m_needs.sender.SendCommand(QStringLiteral("EQUIP:") + m_selectedItem +
                                   QStringLiteral("~1"));
        break;
    case EquipOutcome::RightHand:
        m_needs.sender.SendCommand(QStringLiteral("EQUIP:") + m_selectedItem +
                                   QStringLiteral("~2"));
        break;
    case EquipOutcome::HandsFull:
        m_needs.dialogs.showMessage(QStringLiteral("You're hands are full!"));
        break;
    case EquipOutcome::NotCarried:
        break;
    }
    // The dialog may have outlived the screen.
    if (!(screen = m_needs.screen.get()))
        return;
    screen->carriedPages()->DisplayCarriedItems();
    screen->ResetOtherTabs();
    screen->ResetFocus();
}

void ItemsController::unequip(int hand) {
    frmGame* screen = m_needs.screen.get();
    if (!screen || dead())
        return;
    GameLists& lists = m_needs.world.Lists;
    // Hand 1 means the left hand and any other value the right. An empty identifier means nothing
    // was held, so nothing is sent.
    const QString identifier =
        returnHeldItem(lists, hand == 1 ? lists.LeftHandItem : lists.RightHandItem);
    if (identifier.isEmpty())
        return;
    m_needs.sender.SendCommand(QStringLiteral("UNEQUIP:") + identifier);
    screen->carriedPages()->DisplayCarriedItems();
}

void ItemsController::use() {
    frmGame* screen = m_needs.screen.get();
    if (!screen || dead())
        return;
    CarriedItemList& backpack = m_needs.world.Lists.BackpackItems;
    const ItemRecord* row = backpack.rowAt(backpack.displayOffset + m_lastClicked);
    if (!row)
        return;
    // The row is copied so its fields stay readable after removeCarriedItem changes the backpack
    // list.
    const ItemRecord item = *row;
    const QString description = item.sItemDescription.trimmed();
    const std::optional<PotionEffect> potion = potionByDescription(description);
    if (!potion) {
        m_needs.dialogs.showMessage(QStringLiteral("Cannot Use ") + description +
                                    QStringLiteral(" Here"));
        // The screen is looked up again after the dialog, as in equip.
        if ((screen = m_needs.screen.get()))
            screen->ResetOtherTabs();
        return;
    }
    VitalsPanel& vitals = screen->vitals();
    QProgressBar* bar = potion->bar == PotionBar::Health ? vitals.pBarHealth() : vitals.prgMana();
    // For example, on a bar holding 80 of 100 where the potion asks for 130, 50 is added, the bar
    // holds 100, and 100 is sent.
    const int asked = potionTarget(*potion, bar->value(), bar->maximum());
    // The bar keeps to its range: what it then holds is what the server hears.
    const int holds = potion->bar == PotionBar::Health ? vitals.addHealth(asked - bar->value())
                                                       : vitals.addMana(asked - bar->value());
    message(QStringLiteral("You have used the ") + description, Blue);
    m_needs.sender.SendCommand(QStringLiteral("USEITEM:") + item.sText.trimmed() +
                               QLatin1Char('~') + QString::number(holds));
    // The item leaves the backpack list only after the command is sent, and the backpack is
    // redrawn from the changed list.
    removeCarriedItem(backpack, item.sText);
    play(QStringLiteral("drop.wav"));
    screen->carriedPages()->DisplayBackpackItems();
    screen->ResetOtherTabs();
}

} // namespace gloomveil
