#pragma once

#include "CarriedPages.h"
#include "GameScreenLink.h"

#include <QString>

#include <functional>

namespace gloomveil {

class CommandSender;
class InformationList;
class PictureList;
class UserDialogs;
struct WorldState;

/// Taking, dropping, holding and using items, and the information panel
/// about them: the server's answers (TAKE-SUCCESS, TAKE-FAILED, TAKEN,
/// DROP-SUCCESS, DROPPED, EQUIPPED) and what the player does with the slots,
/// hands and item buttons of the screen. The lists change first; the loaded
/// screen then draws them. Equipping, unequipping and potions change the
/// lists at once; takes and drops wait for the server.
class ItemsController {
public:
    struct Needs {
        WorldState& world;
        CommandSender& sender;
        UserDialogs& dialogs;
        /// Where an item a full list had no row for is reported.
        InformationList& infoList;
        const PictureList& itemPictures;
        const LoadedScreen& screen;
        std::function<void(const QString&)> playSound; // never throws
        /// Whether the player is dead: every item action waits.
        std::function<bool()> playerDead;
    };

    explicit ItemsController(Needs needs);

    // inbound
    void onTakeSuccess(const QString& text);
    void onTakeFailed(const QString& text);
    void onTaken(const QString& text);
    void onDropSuccess(const QString& text);
    void onDropped(const QString& text);
    void onEquipped(const QString& text);

    // the player's actions
    void slotClicked(CarriedPage page, int slot);
    void slotDoubleClicked(CarriedPage page, int slot);
    void roomItemClicked(int slot);
    void information(int page);
    void drop(int page);
    void equip();
    void unequip(int hand);
    void use();

    /// sSelectedItem: the selected weapon's, spell's or backpack item's
    /// identifier (a spell is chosen by the spells' controller).
    const QString& selectedItem() const { return m_selectedItem; }
    void setSelectedItem(const QString& identifier) { m_selectedItem = identifier; }
    /// The slot last clicked on a carried page.
    int lastClickedSlot() const { return m_lastClicked; }
    void setLastClickedSlot(int slot) { m_lastClicked = slot; }

private:
    void selectWeapon(int slot);
    void selectBackpackItem(int slot);
    void showPicture(const QString& sNumber);
    void message(const QString& text, std::uint32_t colour);
    void play(const QString& sound);
    bool dead() const;

    Needs m_needs;
    QString m_selectedItem;
    int m_lastClicked = 0;
};

} // namespace gloomveil
