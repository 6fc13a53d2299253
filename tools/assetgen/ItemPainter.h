/*
 * Declares a painter that turns an item number and a pixel ratio into a QImage icon. The private
 * static helpers split the work into looking up a kind and tint for a number, painting the slot
 * background, a shared blade shape, and drawing by group.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class QPainter;

namespace gloomveil::assetgen {

// The item pictures, numbered as the server numbers items: weapons, armour, potions,
// magic things, spells and sundries, each on a dark stone slot.
class ItemPainter {
public:
    // There are 64 numbers but only 34 kinds, so if every number maps to a kind, several numbers
    // must share one, and only their Entry tint can tell them apart.
    static constexpr int count = 64;
    static constexpr QSize size{48, 48};

    // The ratio defaults to 1 when omitted.
    QImage item(int number, int ratio = 1) const;

private:
    enum class Kind {
        Sword,
        Dagger,
        Axe,
        Mace,
        Spear,
        Bow,
        Staff,
        Scythe,
        RoundShield,
        KiteShield,
        Helmet,
        Mail,
        Boots,
        Gauntlet,
        Potion,
        Scroll,
        Book,
        Ring,
        Amulet,
        Gem,
        Orb,
        Fireball,
        Frost,
        Lightning,
        Heal,
        Poison,
        Shadow,
        Ward,
        Key,
        Pouch,
        Torch,
        Bread,
        Skull,
        Lantern
    };
    // Pairs the shape to draw with the colour used for it.
    struct Entry {
        Kind kind;
        QColor tint;
    };
    static Entry entry(int number);
    static void slot(QPainter& painter, const QColor& tint);
    static void blade(QPainter& painter, const QColor& metal, qreal length, qreal width);
    static void draw(QPainter& painter, const Entry& entry);
    static void drawWeapon(QPainter& painter, const Entry& entry);
    static void drawArmour(QPainter& painter, const Entry& entry);
    static void drawTrinket(QPainter& painter, const Entry& entry);
    static void drawSpell(QPainter& painter, const Entry& entry);
    static void drawSundry(QPainter& painter, const Entry& entry);
};

} // namespace gloomveil::assetgen
