/*
 * Chooses which carried page's item buttons fit the item in a slot. It reads the item's row from
 * the list of the page in front and maps the row's type onto a CarriedPage.
 */
#include "ItemPages.h"

#include "Conversions.h"
#include "GameLists.h"

namespace gloomveil {

std::optional<CarriedPage> itemPageOfSlot(const GameLists& lists, int tab, int slot) {
    // Tab 1 means weapons and tab 3 means backpack; every other tab, including 0 and 2, reads the
    // spells list.
    const CarriedItemList& list = tab == 1   ? lists.CarriedWeapons
                                  : tab == 3 ? lists.BackpackItems
                                             : lists.CarriedSpells;
    // The row index adds the list's page offset; with offset 8, for example, slot 2 reads row 10.
    // A missing row gives null.
    const ItemRecord* row = list.rowAt(slot + list.displayOffset);
    if (!row)
        return std::nullopt;
    // After trimming, the type is compared exactly and with case, so "weapons" gives nothing.
    const QString type = TrimOrEmpty(row->sItemType);
    if (type == QLatin1String("WEAPONS"))
        return CarriedPage::Weapons;
    if (type == QLatin1String("SPELLS"))
        return CarriedPage::Spells;
    if (type == QLatin1String("BACKPACK"))
        return CarriedPage::Backpack;
    return std::nullopt;
}

} // namespace gloomveil
