#pragma once

#include "ItemDetails.h"

#include <QStringList>
#include <QStringView>

#include <optional>

namespace gloomveil {

/// The catalogue's bulk text (after its keyword) filed into `details`.
/// Everything up to the first "@" is a head and not read; then records
/// joined by "@", each: number "~" description "~" mana cost "~" charge
/// seconds "~" duration seconds "~" spell kind "~" spare number "~" defence
/// power "~" spare flag "~" spell rate. A record replaces the entry of its
/// number. A record whose number is not a picture number (not a number, or
/// outside 0..32767) is passed over; a field that is missing or not a number
/// reads as 0 (false for the flag), so a damaged record never stops the rest.
/// The lines naming the records passed over, for the information list.
QStringList readStockDetails(ItemDetails& details, QStringView text);

/// One record as the reader reads it; nothing when its number is no
/// picture number.
struct StockDetailsEntry {
    int pictureNumber = 0;
    ItemDetailsRecord record;
};
std::optional<StockDetailsEntry> parseStockDetailsRecord(QStringView record);

} // namespace gloomveil
