/*
 * Builds the weapons, spells and backpack pages of the tab area and draws them from GameLists.
 * Each Page holds a pointer to its list member in GameLists, a grid of slots placed in twips, two
 * paging buttons and a row of item buttons; the weapons page also carries the two hands. Drawing
 * maps slot k to the list row at the list's displayOffset plus k. Each slot picture's tag holds
 * the item's text, or nothing for an empty slot, and that tag is what keyboard stepping looks at.
 * The selection is one index per page, shown by raising that slot's picture; paging drops it,
 * moves the list through pressPageButton and redraws only when the offset moved.
 */
#include "CarriedPages.h"

#include "Conversions.h"
#include "GameStyle.h"
#include "SlotPicture.h"
#include "WidgetPlacement.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace gloomveil {

namespace {

// Every layout value below is in twips, turned into pixels by placeTwips or twipsToPixels.
constexpr int MarginTwips = 240;
constexpr int SlotSizeTwips = 800;
constexpr int BarWidthTwips = 100;
constexpr int BarHeightTwips = 720;
constexpr int LabelHeightTwips = 240;
constexpr int PagingWidthTwips = 1500;
constexpr int ButtonHeightTwips = 400;
// Right of the weapon grid: three 1200-twip columns from the 240 margin end at 3840, so the hands
// sit 60 twips clear of it.
constexpr int HandsLeftTwips = 3900;

constexpr int WeaponCellWidthTwips = 1200;
constexpr int WeaponCellHeightTwips = 1050;
// Taller than a weapon cell so the level label fits. It is placed 30 twips under the 800-twip
// picture and is 240 high, so it ends at 1070, inside the 1150 cell.
constexpr int SpellCellHeightTwips = 1150;
constexpr int BackpackCellWidthTwips = 1000;
constexpr int BackpackCellHeightTwips = 1000;

// A vertical bar with a 0 to 100 range that starts empty; drawPage and drawHand set its value.
QProgressBar* makeBar(const QString& name, const QString& accessible, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setAccessibleName(accessible);
    bar->setOrientation(Qt::Vertical);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

/// Buttons side by side across the page's width, in the order given.
void placeRow(const std::vector<QPushButton*>& buttons, int topTwips) {
    constexpr int gap = 80;
    const int count = static_cast<int>(buttons.size());
    // Splits the width inside both margins evenly after the gaps, and integer division drops any
    // remainder. Four buttons get (5400 - 480 - 240) / 4 = 1170 twips each; five get (5400 - 480 -
    // 320) / 5 = 920.
    const int width = (CarriedPages::PageWidthTwips - 2 * MarginTwips - (count - 1) * gap) / count;
    for (int i = 0; i < count; ++i)
        placeTwips(buttons.at(static_cast<size_t>(i)), MarginTwips + i * (width + gap), topTwips,
                   width, ButtonHeightTwips);
}

} // namespace

CarriedPages::CarriedPages(GameLists& lists, ListPictures pictures, GameFrame& frame,
                           QObject* owner, PageParents parents)
    : QObject(owner)
    , m_lists(lists)
    , m_pictures(pictures)
    , m_frame(frame) {
    // The list members must be set before the setup calls: setupSlots reads page.list both for the
    // tooltip's list and to work out which page a click belongs to.
    m_weapons.list = &GameLists::CarriedWeapons;
    m_spells.list = &GameLists::CarriedSpells;
    m_backpack.list = &GameLists::BackpackItems;
    setupWeapons(parents.weapons);
    setupSpells(parents.spells);
    setupBackpack(parents.backpack);
    // Draws at once, so every slot starts shown or hidden to match the lists' current rows.
    displayAll();
}

const CarriedPages::Page& CarriedPages::pageOf(CarriedPage which) const {
    switch (which) {
    case CarriedPage::Weapons:
        return m_weapons;
    case CarriedPage::Spells:
        return m_spells;
    case CarriedPage::Backpack:
        // Any value that is not Weapons or Spells falls through to the backpack page.
        break;
    }
    return m_backpack;
}

CarriedPages::Page& CarriedPages::pageOf(CarriedPage which) {
    // Shares the const lookup; the pages are ordinary members, so the page it returns may be
    // written.
    return const_cast<Page&>(std::as_const(*this).pageOf(which));
}

std::optional<CarriedPage> CarriedPages::pageOnTab(int tab) {
    switch (tab) {
    case 1:
        return CarriedPage::Weapons;
    case 2:
        return CarriedPage::Spells;
    case 3:
        return CarriedPage::Backpack;
    default:
        return std::nullopt;
    }
}

void CarriedPages::stepSelection(int delta) {
    // Works only when a carried page is in front; on any other tab the selection stays as it is.
    const std::optional<CarriedPage> which = pageOnTab(m_frame.currentTab());
    if (!which)
        return;
    const Page& page = pageOf(*which);
    const int count = static_cast<int>(page.cells.size());
    // With no selection the start sits just outside the page, so the first slot tried is 0 going
    // forward or count - 1 going back.
    int k = page.selected >= 0 ? page.selected : (delta > 0 ? -1 : count);
    for (int tried = 0; tried < count; ++tried) {
        // Wraps both ways, and adding count before the second modulo keeps k non-negative: with 9
        // slots, k 0 and delta -1 give ((-1 % 9) + 9) % 9 = 8. At most count slots are tried, so
        // with a selection the last one tried is the selected slot itself.
        k = ((k + delta) % count + count) % count;
        // A slot counts as showing an item when its trimmed tag is not empty; drawPage clears the
        // tag of empty slots.
        if (!page.cells.at(static_cast<size_t>(k)).picture->tag().trimmed().isEmpty()) {
            page.cells.at(static_cast<size_t>(k)).picture->press();
            return;
        }
    }
}

void CarriedPages::setupWeapons(QWidget* parent) {
    Page& page = m_weapons;
    page.widget = new QWidget(parent);
    page.widget->setObjectName(QStringLiteral("WeaponsPage"));
    page.widget->setAccessibleName(QStringLiteral("Weapons"));
    // Nine slots in three columns, with repair bars and no levels.
    setupSlots(page, QStringLiteral("CarriedItem"), QStringLiteral("Weapon %1"), WeaponSlots, 3,
               WeaponCellWidthTwips, WeaponCellHeightTwips, true, false);
    // The two hands are stacked 1300 twips apart to the right of the grid and are reported as
    // hands 1 and 2.
    m_left = setupHand(page.widget, QStringLiteral("Left"), MarginTwips, 1);
    m_right = setupHand(page.widget, QStringLiteral("Right"), MarginTwips + 1300, 2);
    // The paging buttons sit 100 twips under the three rows of cells, at 240 + 3 * 1050 + 100 =
    // 3490. The item buttons sit 300 under the paging buttons, at 4190.
    const int pagingTop = MarginTwips + 3 * WeaponCellHeightTwips + 100;
    setupPaging(page, CarriedPage::Weapons, QStringLiteral("cmdWeaponsPrevious"),
                QStringLiteral("cmdWeaponsNext"), QStringLiteral("weapons"), pagingTop);

    m_cmdEquip = itemButton(page.widget, QStringLiteral("cmdEquip"), QStringLiteral("Equip"),
                            QStringLiteral("Hold the selected weapon"));
    m_cmdDrop[0] = itemButton(page.widget, QStringLiteral("cmdDrop(0)"), QStringLiteral("Drop"),
                              QStringLiteral("Drop the selected weapon"));
    m_cmdInformation[0] =
        itemButton(page.widget, QStringLiteral("cmdInformation(0)"), QStringLiteral("Info"),
                   QStringLiteral("About the selected weapon"));
    m_cmdTrade[0] = itemButton(page.widget, QStringLiteral("cmdTrade(0)"), QStringLiteral("Trade"),
                               QStringLiteral("Offer the selected weapon in trade"));
    // The order of this list is the left-to-right order of the row.
    placeRow({m_cmdEquip, m_cmdDrop[0], m_cmdInformation[0], m_cmdTrade[0]},
             pagingTop + ButtonHeightTwips + 300);
}

void CarriedPages::setupSpells(QWidget* parent) {
    Page& page = m_spells;
    page.widget = new QWidget(parent);
    page.widget->setObjectName(QStringLiteral("SpellsPage"));
    page.widget->setAccessibleName(QStringLiteral("Spells"));
    // Spell slots carry both repair bars and level labels.
    setupSlots(page, QStringLiteral("Spells"), QStringLiteral("Spell %1"), SpellSlots, 3,
               WeaponCellWidthTwips, SpellCellHeightTwips, true, true);
    // The paging buttons sit at 240 + 3 * 1150 + 60 = 3750, and the item row follows at 3750 + 400
    // + 200 = 4350.
    const int pagingTop = MarginTwips + 3 * SpellCellHeightTwips + 60;
    setupPaging(page, CarriedPage::Spells, QStringLiteral("cmdSpellsUp"),
                QStringLiteral("cmdSpellsDown"), QStringLiteral("spells"), pagingTop);

    m_cmdPractice =
        itemButton(page.widget, QStringLiteral("cmdPractice"), QStringLiteral("Practice"),
                   QStringLiteral("Practise the selected spell"));
    m_cmdDrop[1] = itemButton(page.widget, QStringLiteral("cmdDrop(1)"), QStringLiteral("Drop"),
                              QStringLiteral("Drop the selected spell"));
    m_cmdInformation[1] =
        itemButton(page.widget, QStringLiteral("cmdInformation(1)"), QStringLiteral("Info"),
                   QStringLiteral("About the selected spell"));
    m_cmdTrade[1] = itemButton(page.widget, QStringLiteral("cmdTrade(1)"), QStringLiteral("Trade"),
                               QStringLiteral("Offer the selected spell in trade"));
    placeRow({m_cmdPractice, m_cmdDrop[1], m_cmdInformation[1], m_cmdTrade[1]},
             pagingTop + ButtonHeightTwips + 200);
}

void CarriedPages::setupBackpack(QWidget* parent) {
    Page& page = m_backpack;
    page.widget = new QWidget(parent);
    page.widget->setObjectName(QStringLiteral("BackpackPage"));
    page.widget->setAccessibleName(QStringLiteral("Backpack"));
    // Fifteen slots in five columns make three rows of 1000-twip cells, with neither bars nor
    // levels.
    setupSlots(page, QStringLiteral("BackPack"), QStringLiteral("Backpack item %1"), BackpackSlots,
               5, BackpackCellWidthTwips, BackpackCellHeightTwips, false, false);
    // The paging buttons sit at 240 + 3 * 1000 + 100 = 3340, and the five item buttons follow at
    // 4040.
    const int pagingTop = MarginTwips + 3 * BackpackCellHeightTwips + 100;
    setupPaging(page, CarriedPage::Backpack, QStringLiteral("cmdBackpackUp"),
                QStringLiteral("cmdBackPackDown"), QStringLiteral("backpack items"), pagingTop);

    m_cmdUse = itemButton(page.widget, QStringLiteral("cmdUse"), QStringLiteral("Use"),
                          QStringLiteral("Use the selected backpack item"));
    m_cmdThrow = itemButton(page.widget, QStringLiteral("cmdThrow"), QStringLiteral("Throw"),
                            QStringLiteral("Throw the selected backpack item"));
    m_cmdDrop[2] = itemButton(page.widget, QStringLiteral("cmdDrop(2)"), QStringLiteral("Drop"),
                              QStringLiteral("Drop the selected backpack item"));
    m_cmdInformation[2] =
        itemButton(page.widget, QStringLiteral("cmdInformation(2)"), QStringLiteral("Info"),
                   QStringLiteral("About the selected backpack item"));
    m_cmdTrade[2] = itemButton(page.widget, QStringLiteral("cmdTrade(2)"), QStringLiteral("Trade"),
                               QStringLiteral("Offer the selected backpack item in trade"));
    placeRow({m_cmdUse, m_cmdThrow, m_cmdDrop[2], m_cmdInformation[2], m_cmdTrade[2]},
             pagingTop + ButtonHeightTwips + 300);
}

void CarriedPages::setupSlots(Page& page, const QString& name, const QString& accessible, int count,
                              int columns, int cellWidthTwips, int cellHeightTwips, bool bars,
                              bool levels) {
    QWidget* parent = page.widget;
    // Each page takes the full size of a tab-area page, whatever slots it holds.
    parent->resize(twipsToPixels(PageWidthTwips, PageHeightTwips));
    parent->setStyleSheet(style::themed(QStringLiteral(
        "QLabel[role=\"spellLevel\"] { color: @title; background: @veil;"
        " border: 1px solid @edge; border-radius: 3px; }"
        "QLabel[role=\"handCaption\"] { color: @caption; }"
        "QProgressBar { background: @well; border: 1px solid @edge; border-radius: 2px; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:1, x2:0, y2:0,"
        " stop:0 @gold, stop:1 @title); }")));
    // The list is a reference into the GameLists this object holds, so the tooltip lambdas below
    // can keep using it after this call returns.
    const CarriedItemList& list = m_lists.*page.list;
    for (int k = 0; k < count; ++k) {
        // Cells fill row by row. With three columns of 1200 by 1050, slot 4 lands in column 1, row
        // 1, at left 240 + 1200 = 1440 and top 240 + 1050 = 1290.
        const int left = MarginTwips + (k % columns) * cellWidthTwips;
        const int top = MarginTwips + (k / columns) * cellHeightTwips;
        const QString what = accessible.arg(k + 1);
        Slot slot;
        slot.picture = new SlotPicture(parent);
        slot.picture->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(k));
        slot.picture->setAccessibleName(what);
        // Looks up the row when the tooltip is asked for, using the list's displayOffset at that
        // moment, so the tooltip follows paging without a redraw; when there is no row, the
        // tooltip is empty.
        slot.picture->setToolTipSource([&list, k] {
            const ItemRecord* item = list.rowAt(list.displayOffset + k);
            return item ? item->sItemDescription.trimmed() : QString();
        });
        placeTwips(slot.picture, left, top, SlotSizeTwips, SlotSizeTwips);
        // The page is worked out from the list member it shows, and travels with the click
        // signals.
        const CarriedPage which = page.list == &GameLists::CarriedWeapons  ? CarriedPage::Weapons
                                  : page.list == &GameLists::CarriedSpells ? CarriedPage::Spells
                                                                           : CarriedPage::Backpack;
        connect(slot.picture, &SlotPicture::clicked, this,
                [this, which, k] { emit slotClicked(which, k); });
        connect(slot.picture, &SlotPicture::doubleClicked, this,
                [this, which, k] { emit slotDoubleClicked(which, k); });
        if (bars) {
            // Spell bars get their own object name; weapon bars use the plain one.
            const QString barName = name == QLatin1String("Spells")
                                        ? QStringLiteral("prgSpellStateOfRepair(%1)")
                                        : QStringLiteral("prgStateOfRepair(%1)");
            slot.bar = makeBar(barName.arg(k),
                               QStringLiteral("State of repair of ") + what.toLower(), parent);
            // The bar stands 40 twips to the right of the picture and 40 below its top.
            placeTwips(slot.bar, left + SlotSizeTwips + 40, top + 40, BarWidthTwips,
                       BarHeightTwips);
        }
        if (levels) {
            slot.level = makeLabel(QStringLiteral("SpellLevel(%1)").arg(k), {}, parent);
            slot.level->setAccessibleName(QStringLiteral("Level of ") + what.toLower());
            slot.level->setProperty("role", QStringLiteral("spellLevel"));
            slot.level->setAlignment(Qt::AlignCenter);
            // The level label sits under the picture, indented 50 twips.
            placeTwips(slot.level, left + 50, top + SlotSizeTwips + 30, SlotSizeTwips - 50,
                       LabelHeightTwips);
        }
        // A Slot holds only pointers; the widgets belong to the page widget.
        page.cells.push_back(slot);
    }
}

void CarriedPages::setupPaging(Page& page, CarriedPage which, const QString& backName,
                               const QString& forwardName, const QString& what, int topTwips) {
    const bool weapons = which == CarriedPage::Weapons;
    page.back = new QPushButton(QStringLiteral("Previous"), page.widget);
    page.back->setObjectName(backName);
    page.back->setAccessibleName(QStringLiteral("Earlier ") + what);
    // Paging buttons take no focus, so a click leaves keyboard focus where it was; pageButton then
    // resets it through the frame.
    page.back->setFocusPolicy(Qt::NoFocus);
    placeTwips(page.back, MarginTwips, topTwips, PagingWidthTwips, ButtonHeightTwips);
    page.forward = new QPushButton(QStringLiteral("Next"), page.widget);
    page.forward->setObjectName(forwardName);
    page.forward->setAccessibleName(QStringLiteral("Later ") + what);
    page.forward->setFocusPolicy(Qt::NoFocus);
    placeTwips(page.forward, MarginTwips + PagingWidthTwips + 100, topTwips, PagingWidthTwips,
               ButtonHeightTwips);

    // The names differ by page: weapons use Previous and Next, spells and backpack use Up and
    // Down.
    const PageButton back = weapons                        ? PageButton::WeaponsPrevious
                            : which == CarriedPage::Spells ? PageButton::SpellsUp
                                                           : PageButton::BackpackUp;
    const PageButton forward = weapons                        ? PageButton::WeaponsNext
                               : which == CarriedPage::Spells ? PageButton::SpellsDown
                                                              : PageButton::BackPackDown;
    connect(page.back, &QPushButton::clicked, this,
            [this, which, back] { pageButton(which, back); });
    connect(page.forward, &QPushButton::clicked, this,
            [this, which, forward] { pageButton(which, forward); });
}

CarriedPages::Hand CarriedPages::setupHand(QWidget* page, const QString& side, int topTwips,
                                           int handNumber) {
    Hand hand;
    QLabel* caption = makeLabel(QStringLiteral("lbl%1HandCaption").arg(side),
                                side + QStringLiteral(" hand"), page);
    caption->setProperty("role", QStringLiteral("handCaption"));
    placeTwips(caption, HandsLeftTwips, topTwips, 1300, LabelHeightTwips);
    hand.picture = new SlotPicture(page);
    hand.picture->setObjectName(QStringLiteral("img%1Hand").arg(side));
    hand.picture->setAccessibleName(QStringLiteral("Held in the %1 hand").arg(side.toLower()));
    // Hand pictures are set not to rise the way a selected grid slot does.
    hand.picture->setRaisable(false);
    connect(hand.picture, &SlotPicture::clicked, this,
            [this, handNumber] { emit handClicked(handNumber); });
    // The picture sits under its caption, 50 twips smaller each way than a grid slot, with its bar
    // to the right.
    placeTwips(hand.picture, HandsLeftTwips, topTwips + LabelHeightTwips + 40, SlotSizeTwips - 50,
               SlotSizeTwips - 50);
    hand.bar = makeBar(
        QStringLiteral("prg%1Weapon(1)").arg(side),
        QStringLiteral("State of repair of what the %1 hand holds").arg(side.toLower()), page);
    placeTwips(hand.bar, HandsLeftTwips + SlotSizeTwips, topTwips + LabelHeightTwips + 40,
               BarWidthTwips, BarHeightTwips);
    return hand;
}

QPushButton* CarriedPages::itemButton(QWidget* page, const QString& name, const QString& caption,
                                      const QString& accessible) {
    // Disabled until an item of its kind is selected.
    auto* button = new QPushButton(caption, page);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(false);
    return button;
}

void CarriedPages::DisplayCarriedItems() {
    drawPage(m_weapons);
    // The hands belong to the weapons page, so they are redrawn with it.
    drawHand(m_left, m_lists.LeftHandItem);
    drawHand(m_right, m_lists.RightHandItem);
}

void CarriedPages::DisplaySpellsItems() {
    drawPage(m_spells);
}

void CarriedPages::DisplayBackpackItems() {
    drawPage(m_backpack);
}

void CarriedPages::displayAll() {
    DisplayCarriedItems();
    DisplaySpellsItems();
    DisplayBackpackItems();
}

void CarriedPages::drawPage(Page& page) {
    const CarriedItemList& list = m_lists.*page.list;
    for (int k = 0; k < static_cast<int>(page.cells.size()); ++k) {
        const Slot& slot = page.cells.at(static_cast<size_t>(k));
        // Slot k shows row displayOffset + k, so with an offset of 9, slot 0 shows row 9. A
        // missing row, or one with an empty sNumber, leaves the slot empty.
        const ItemRecord* item = list.rowAt(list.displayOffset + k);
        const bool shown = item && !item->sNumber.isEmpty();
        // An empty slot shows nothing: no picture, no bar, no level.
        slot.picture->setVisible(shown);
        if (slot.bar)
            slot.bar->setVisible(shown);
        if (slot.level)
            slot.level->setVisible(shown);
        if (!shown) {
            // Clearing the tag as well keeps stepSelection from stopping on an empty slot.
            slot.picture->clearPicture();
            slot.picture->setTag({});
            continue;
        }
        slot.picture->setTag(item->sText);
        // The picture number comes from the item's sNumber and picks the image from the item
        // pictures.
        const int number = ListPictures::numberOf(item->sNumber);
        slot.picture->setPicture(number, m_pictures.items.picture(number));
        if (slot.bar)
            slot.bar->setValue(repairBarValue(item->sStateOfRepair));
        if (slot.level)
            slot.level->setText(IntegerToText(item->iLevel));
    }
}

void CarriedPages::drawHand(Hand& hand, const HandItem& item) {
    // The tag is set even for an empty hand, so an empty sText clears an earlier one.
    hand.picture->setTag(item.sText);
    const int number = ListPictures::numberOf(item.sNumber);
    if (item.sNumber.isEmpty())
        hand.picture->clearPicture();
    else
        hand.picture->setPicture(number, m_pictures.items.picture(number));
    // The value is set even while the bar is hidden; this method only ever hides the bar, never
    // shows it.
    hand.bar->setValue(item.repairBar);
    // An empty hand shows no bar; a held item's bar shows once the server
    // says what is held.
    if (item.sText.isEmpty())
        hand.bar->hide();
    // A hand's tooltip is fixed at each draw, whereas a grid slot works out its tooltip when
    // asked.
    hand.picture->setToolTip(item.sItemDescription);
}

void CarriedPages::selectSlot(CarriedPage which, int slot) {
    Page& page = pageOf(which);
    // An index outside the page is ignored, and the current selection stays.
    if (slot < 0 || slot >= static_cast<int>(page.cells.size()))
        return;
    // Lowers the previously raised picture first; selecting the selected slot again lowers it and
    // raises it once more.
    dropSelection(which);
    page.selected = slot;
    page.cells.at(static_cast<size_t>(slot)).picture->setRaised(true);
}

bool CarriedPages::dropSelection(CarriedPage which) {
    Page& page = pageOf(which);
    if (page.selected < 0)
        return false;
    // Only the raised picture is lowered; the page is not redrawn.
    page.cells.at(static_cast<size_t>(page.selected)).picture->setRaised(false);
    page.selected = -1;
    return true;
}

void CarriedPages::pageButton(CarriedPage which, PageButton button) {
    // The selection belongs to the slot, not the item: it goes whether or
    // not the page moves.
    dropSelection(which);
    if (which == CarriedPage::Weapons) {
        m_cmdUse->setEnabled(false);
        m_cmdEquip->setEnabled(false);
    }
    // pressPageButton moves the offset in GameLists and reports whether it moved. Only then is the
    // page redrawn, and the weapons page is redrawn together with its hands.
    if (pressPageButton(m_lists, button).moved) {
        if (which == CarriedPage::Weapons)
            DisplayCarriedItems();
        else
            drawPage(pageOf(which));
    }
    // Focus returns to the frame's default after every paging click, whether the page moved or
    // not.
    m_frame.ResetFocus();
}

} // namespace gloomveil
