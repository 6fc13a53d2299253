/*
 * Holds each character class's fixed description text and maps between class indexes, texts and
 * captions. classDescription turns an index into its stored text, and classIndexOfCaption goes the
 * other way, from a caption to an index, by a whole-string match that ignores case against
 * className. Both rely on the same index order, so the text table must follow the order of the
 * class names.
 */
#include "ClassDescriptions.h"

#include <array>

namespace gloomveil {

namespace {

// Each class's sentences joined by CR, in the order of the sign-up
// window's class buttons (the names are in CharacterTables).
constexpr std::array<const char*, CharacterClassCount> classTexts{
    "Hunters are another fighting class.\r"
    "They are the people of our land that are the huntsmen or women of the towns.\r"
    "This class is unique to this world as they have a few extra abilities.\r"
    "Hunters utalise both standard and projectile weaponry.",
    "Druids are a magical class that has been around our world for a long time.\r"
    "They know a lot about the nature behind them and have the ability to call upon the "
    "nature around them.\r"
    "Druids aren't a fighting class so their physical strength is low; they adorn robes "
    "and can't equip heavy armour or weaponry.\r"
    " They're a class that use small, fast weapons.",
    "A Necromancer is a kind of sorcerer.\r"
    "These people that can control magic use it to gain the control of other more powerful beings "
    "to do their bidding.\r"
    "Necromancers can equip better weapons and armour than Mage and Druid classes.",
    "Fighters are many throughout the land of our game.\r"
    "It's the easiest class to be and can level up faster than the other classes. The drawback to "
    "this is that they have no special abilities or the capability of using spells.\r"
    "There attacks do however cause great amounts of damage.\r"
    " Fighters can adorn heavy armours offering the most protection.\r"
    "They also have many of the most damaging weapons",
    "Mages are characters that use magic power predominantly.\r"
    "They are a difficult character to level up.\r"
    "They adorn cloaks and light equipment as there training in psysical attack power is "
    "low (this is affected by the specific weapons they equip)",
    "The Paladin class are religious warriors of our realm.\r"
    "They are a character that usually promotes good but some can be evil or fallen Paladins.\r"
    "They have minor priest abilities which range mostly with assist spells.\r"
    "They can equip a wide range of weaponry.",
    "Rogue is a character born from battle.\r"
    "They choose no sides and seek power and wealth for themselves.\r"
    "They accept work from anyone willing to pay a high enough price. They have mainly "
    "offensive capabilities and can adorn any weapon and armour.",
};

} // namespace

QString classDescription(int index) {
    // The bounds check keeps the std::array lookup inside the table, so a negative or too-large
    // index such as -1 gives an empty QString instead of reading past the end.
    if (index < 0 || index >= CharacterClassCount)
        return {};
    // fromLatin1 takes the bytes one character each, so the CR separators come back as \r in the
    // returned text.
    return QString::fromLatin1(classTexts[static_cast<size_t>(index)]);
}

int classIndexOfCaption(const QString& caption) {
    // Both sides are upper-cased rather than trimmed, so a caption that differs only in letter
    // case matches, but one with a leading or trailing space finds nothing.
    const QString upper = caption.toUpper();
    for (int i = 0; i < CharacterClassCount; ++i) {
        if (upper == className(i).toUpper())
            return i;
    }
    // -1 is the single "no class" answer for every caption that matches no name.
    return -1;
}

} // namespace gloomveil
