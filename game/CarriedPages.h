#pragma once

#include "GameLists.h"
#include "GameParts.h"
#include "ListPaging.h"
#include "ListPictures.h"

#include <QObject>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace gloomveil {

class SlotPicture;

/// The three pages of what the player carries.
enum class CarriedPage { Weapons, Spells, Backpack };

/// The pages of the tab area that show the carried lists: weapons with the
/// two hands, spells, backpack; their paging buttons, the selected (raised)
/// slot of each page, and the item buttons. The tab area adopts the three
/// page widgets; this object draws them from GameLists.
class CarriedPages : public QObject {
    Q_OBJECT
public:
    static constexpr int WeaponSlots = 9;
    static constexpr int SpellSlots = 9;
    static constexpr int BackpackSlots = 15;
    /// The size of a page of the tab area.
    static constexpr int PageWidthTwips = 5400;
    static constexpr int PageHeightTwips = 5500;

    /// Where each page is made: its tab's page of the tab area. A page made
    /// elsewhere and moved there has every styled widget on it restyled.
    struct PageParents {
        QWidget* weapons = nullptr;
        QWidget* spells = nullptr;
        QWidget* backpack = nullptr;
    };

    CarriedPages(GameLists& lists, ListPictures pictures, GameFrame& frame, QObject* owner,
                 PageParents parents);

    QWidget* page(CarriedPage which) const { return pageOf(which).widget; }

    /// Draws the weapons page at its offset, then the hands.
    void DisplayCarriedItems();
    void DisplaySpellsItems();
    void DisplayBackpackItems();
    /// All three pages.
    void displayAll();

    /// The selected slot of a page (sSelectedItemIndex,
    /// sSelectedSpellIndex, sSelectedBackPackIndex), -1 for none.
    int selectedSlot(CarriedPage which) const { return pageOf(which).selected; }
    /// Selects a slot of a page: its picture rises, the one selected before
    /// goes back.
    void selectSlot(CarriedPage which, int slot);
    /// Puts the page's raised picture back and forgets the selection; false
    /// when nothing was selected.
    bool dropSelection(CarriedPage which);

    /// The page shown on tab `tab` of the tab area (1 to 3), if any.
    static std::optional<CarriedPage> pageOnTab(int tab);
    /// The keyboard's way through a page: presses the next (delta 1) or
    /// previous (-1) slot after the selected one that shows an item, round
    /// the page, on the page in front. Nothing when no carried page is in
    /// front or it shows nothing.
    void stepSelection(int delta);

    SlotPicture* CarriedItem(int k) const { return slotOf(CarriedPage::Weapons, k).picture; }
    QProgressBar* prgStateOfRepair(int k) const { return slotOf(CarriedPage::Weapons, k).bar; }
    SlotPicture* Spells(int k) const { return slotOf(CarriedPage::Spells, k).picture; }
    QProgressBar* prgSpellStateOfRepair(int k) const { return slotOf(CarriedPage::Spells, k).bar; }
    QLabel* SpellLevel(int k) const { return slotOf(CarriedPage::Spells, k).level; }
    SlotPicture* BackPack(int k) const { return slotOf(CarriedPage::Backpack, k).picture; }

    SlotPicture* imgLeftHand() const { return m_left.picture; }
    SlotPicture* imgRightHand() const { return m_right.picture; }
    /// prgLeftWeapon(1) and prgRightWeapon(1): the held items' state of repair.
    QProgressBar* prgLeftWeapon() const { return m_left.bar; }
    QProgressBar* prgRightWeapon() const { return m_right.bar; }

    QPushButton* cmdWeaponsPrevious() const { return m_weapons.back; }
    QPushButton* cmdWeaponsNext() const { return m_weapons.forward; }
    QPushButton* cmdSpellsUp() const { return m_spells.back; }
    QPushButton* cmdSpellsDown() const { return m_spells.forward; }
    QPushButton* cmdBackpackUp() const { return m_backpack.back; }
    QPushButton* cmdBackPackDown() const { return m_backpack.forward; }

    /// The item buttons; index 0 weapons, 1 spells, 2 backpack.
    QPushButton* cmdDrop(int i) const { return m_cmdDrop.at(static_cast<size_t>(i)); }
    QPushButton* cmdInformation(int i) const { return m_cmdInformation.at(static_cast<size_t>(i)); }
    QPushButton* cmdTrade(int i) const { return m_cmdTrade.at(static_cast<size_t>(i)); }
    QPushButton* cmdEquip() const { return m_cmdEquip; }
    QPushButton* cmdUse() const { return m_cmdUse; }
    QPushButton* cmdPractice() const { return m_cmdPractice; }
    QPushButton* cmdThrow() const { return m_cmdThrow; }

signals:
    /// A slot of a page, or a hand (1 left, 2 right), was clicked.
    void slotClicked(gloomveil::CarriedPage page, int slot);
    void slotDoubleClicked(gloomveil::CarriedPage page, int slot);
    void handClicked(int hand);

private:
    struct Slot {
        SlotPicture* picture = nullptr;
        QProgressBar* bar = nullptr; ///< weapons and spells
        QLabel* level = nullptr;     ///< spells
    };
    struct Page {
        QWidget* widget = nullptr;
        CarriedItemList GameLists::*list = nullptr;
        std::vector<Slot> cells;
        QPushButton* back = nullptr;
        QPushButton* forward = nullptr;
        int selected = -1;
    };
    struct Hand {
        SlotPicture* picture = nullptr;
        QProgressBar* bar = nullptr;
    };

    const Page& pageOf(CarriedPage which) const;
    Page& pageOf(CarriedPage which);
    const Slot& slotOf(CarriedPage which, int k) const {
        return pageOf(which).cells.at(static_cast<size_t>(k));
    }

    void setupWeapons(QWidget* parent);
    void setupSpells(QWidget* parent);
    void setupBackpack(QWidget* parent);
    void setupSlots(Page& page, const QString& name, const QString& accessible, int count,
                    int columns, int cellWidthTwips, int cellHeightTwips, bool bars, bool levels);
    void setupPaging(Page& page, CarriedPage which, const QString& backName,
                     const QString& forwardName, const QString& what, int topTwips);
    Hand setupHand(QWidget* page, const QString& side, int topTwips, int handNumber);
    QPushButton* itemButton(QWidget* page, const QString& name, const QString& caption,
                            const QString& accessible);

    void drawPage(Page& page);
    void drawHand(Hand& hand, const HandItem& item);
    void pageButton(CarriedPage which, PageButton button);

    GameLists& m_lists;
    ListPictures m_pictures;
    GameFrame& m_frame;
    Page m_weapons;
    Page m_spells;
    Page m_backpack;
    Hand m_left;
    Hand m_right;
    std::array<QPushButton*, 3> m_cmdDrop{};
    std::array<QPushButton*, 3> m_cmdInformation{};
    std::array<QPushButton*, 3> m_cmdTrade{};
    QPushButton* m_cmdEquip = nullptr;
    QPushButton* m_cmdUse = nullptr;
    QPushButton* m_cmdPractice = nullptr;
    QPushButton* m_cmdThrow = nullptr;
};

} // namespace gloomveil
