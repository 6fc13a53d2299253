#pragma once

#include "World.h"

#include <QHash>
#include <QString>

#include <optional>

namespace gloomveil::server {

/// "STOCKDETAILS:" the number of entries "@", then one record per catalogue
/// picture joined by "@": picture "~" description "~" mana cost "~" charge
/// seconds "~" duration seconds "~" spell kind "~" spare number "~" defence
/// "~" spare flag "~" spell rate.
QString stockDetailsText(const World& world);

/// The identifier a shop's stock line is bought by ("S" and the picture):
/// the shop itself is the one the buyer stands in.
QString stockIdentifier(int picture);
/// The picture a stock identifier names; nothing unless it is one.
std::optional<int> pictureOfStockIdentifier(const QString& identifier);

/// "SHOP:" type ":" and a record per stock line, each beginning with "@":
/// identifier "|" name "|" type "|" level "|" picture "|" in stock "|"
/// price "|" (nothing more). counts holds the stock by picture.
QString shopText(const World& world, const Shop& shop, const QHash<int, int>& counts);

/// "BOUGHTOK:" carried identifier "~" type "~" name "~" picture.
QString boughtOk(const QString& carriedIdentifier, const ItemKind& kind);
/// "BOUGHT:" name "~" buyer, to the others in the shop.
QString boughtByOther(const QString& name, const QString& buyer);

} // namespace gloomveil::server
