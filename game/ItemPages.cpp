#include "ItemPages.h"

#include "Conversions.h"
#include "GameLists.h"

namespace gloomveil {

ItemPage itemPageOfSlot(const GameLists& lists, int tab, int slot) {
    const CarriedItemList& list = tab == 1   ? lists.CarriedWeapons
                                  : tab == 3 ? lists.BackpackItems
                                             : lists.CarriedSpells;
    const ItemRecord* row = list.rowAt(slot + list.displayOffset);
    if (!row)
        return ItemPage::None;
    const QString type = TrimOrEmpty(row->sItemType);
    if (type == QLatin1String("WEAPONS"))
        return ItemPage::Weapons;
    if (type == QLatin1String("SPELLS"))
        return ItemPage::Spells;
    if (type == QLatin1String("BACKPACK"))
        return ItemPage::Backpack;
    return ItemPage::None;
}

} // namespace gloomveil
