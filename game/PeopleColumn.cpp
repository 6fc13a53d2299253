/*
 * Builds the column of room-people slots, with paging buttons and target buttons, and redraws it
 * from the room list. The constructor stacks an up button, then SlotCount slots, then a down
 * button and four target buttons. Each slot has a clickable picture, a selection outline, a skull,
 * a level label and a name. Slot k shows the room-list row at displayOffset + k. drawSlot fills or
 * empties one slot from that row, and DisplayUsers redraws them all after moving the outline.
 * Picture clicks leave as signals carrying the zero-based slot number. Paging goes through
 * pressPageButton and redraws only when the page actually moved.
 */
#include "PeopleColumn.h"

#include "GameLists.h"
#include "GameStyle.h"
#include "SelectionOutline.h"
#include "SharpPictures.h"
#include "SlotPicture.h"
#include "WidgetPlacement.h"

#include <QLabel>
#include <QPushButton>

namespace gloomveil {

namespace {

// Slot k starts at SlotTop + k * SlotPitch: the outline, the picture inside
// it, the skull and level beside the picture, the name under it.
constexpr int ButtonHeightTwips = 300;
constexpr int SlotTopTwips = 330;
constexpr int SlotPitchTwips = 1240;
constexpr int OutlineMarginTwips = 45;
constexpr int PictureLeftTwips = 90;
constexpr int PictureWidthTwips = 720;
constexpr int PictureHeightTwips = 900;
constexpr int SkullSizeTwips = 480;
constexpr int LevelWidthTwips = 900;
constexpr int LabelHeightTwips = 240;
constexpr int TargetButtonsTopTwips = 8120;
constexpr int TargetButtonHeightTwips = 380;

int pictureTop(int k) {
    // Example: slot 0's picture starts at 330 + 45 = 375 twips, and slot 1's at 375 + 1240 = 1615.
    return SlotTopTwips + k * SlotPitchTwips + OutlineMarginTwips;
}

// Creates the button only; each caller places it in twips afterwards.
QPushButton* makeButton(const QString& name, const QString& caption, const QString& accessible,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    // The keyboard belongs to the map; a click hands it back there.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

PeopleColumn::PeopleColumn(GameLists& lists, ListPictures pictures, GameFrame& frame,
                           QWidget* parent)
    : QWidget(parent)
    , m_lists(lists)
    , m_pictures(pictures)
    , m_frame(frame) {
    setObjectName(QStringLiteral("PeopleColumn"));
    setAccessibleName(QStringLiteral("People in the room"));
    resize(twipsToPixels(WidthTwips, HeightTwips));
    // Labels pick their rule through the "role" property set on them in setupSlot.
    setStyleSheet(style::themed(
        QStringLiteral("QLabel[role=\"personName\"] { color: @bright; font-weight: bold; }"
                       "QLabel[role=\"personLevel\"] { color: @title; background: @veil;"
                       " border: 1px solid @edge; border-radius: 3px; }"
                       "QLabel[role=\"deadCaption\"] { color: @alertText; background: @alert;"
                       " border-radius: 3px; font-weight: bold; }")));

    m_cmdListUp = makeButton(QStringLiteral("cmdListUp"), QStringLiteral("Up"),
                             QStringLiteral("Earlier people in the room"), this);
    placeTwips(m_cmdListUp, 0, 0, WidthTwips, ButtonHeightTwips);
    connect(m_cmdListUp, &QPushButton::clicked, this, [this] { page(PageButton::ListUp); });

    for (int k = 0; k < SlotCount; ++k)
        setupSlot(k);

    m_cmdListDown = makeButton(QStringLiteral("cmdListDown"), QStringLiteral("Down"),
                               QStringLiteral("Later people in the room"), this);
    // Placed directly under the last slot, at 330 + SlotCount * 1240 twips.
    placeTwips(m_cmdListDown, 0, SlotTopTwips + SlotCount * SlotPitchTwips, WidthTwips,
               ButtonHeightTwips);
    connect(m_cmdListDown, &QPushButton::clicked, this, [this] { page(PageButton::ListDown); });

    setupTargetButtons();
    // Fills the slots from the current room list, with no one given to highlight.
    DisplayUsers({});
}

void PeopleColumn::setupSlot(int k) {
    // at() rejects a slot number outside the array.
    Slot& s = m_slots.at(static_cast<size_t>(k));
    const QString number = QString::number(k + 1);
    const int top = pictureTop(k);

    s.picture = new SlotPicture(this);
    // Object names count slots from 0, while the spoken names count from 1.
    s.picture->setObjectName(QStringLiteral("RoomPlayerImage(%1)").arg(k));
    s.picture->setAccessibleName(QStringLiteral("Person %1 in the room").arg(number));
    s.picture->setRaisable(false);
    // A left click and any other button both emit personPressed, carrying the button that was
    // used.
    connect(s.picture, &SlotPicture::clicked, this,
            [this, k] { emit personPressed(k, Qt::LeftButton); });
    connect(s.picture, &SlotPicture::otherButtonPressed, this,
            [this, k] { emit personPressed(k, Qt::RightButton); });
    connect(s.picture, &SlotPicture::doubleClicked, this,
            [this, k] { emit personDoubleClicked(k); });
    placeTwips(s.picture, PictureLeftTwips, top, PictureWidthTwips, PictureHeightTwips);

    s.outline = new SelectionOutline(this);
    s.outline->setObjectName(QStringLiteral("shpSelected(%1)").arg(k));
    s.outline->setAccessibleName(QStringLiteral("Person %1 is selected").arg(number));
    // The outline is 45 twips larger than the picture on every side: 810 by 990 twips.
    placeTwips(s.outline, PictureLeftTwips - OutlineMarginTwips, top - OutlineMarginTwips,
               PictureWidthTwips + 2 * OutlineMarginTwips,
               PictureHeightTwips + 2 * OutlineMarginTwips);
    s.outline->hide();

    // The skull and the level label share this left edge.
    const int besideLeft = SkullLeftTwips - LeftTwips;
    s.skull = makeLabel(QStringLiteral("Skull(%1)").arg(k), {}, this);
    s.skull->setAccessibleName(QStringLiteral("Person %1 is dead").arg(number));
    s.skull->setAlignment(Qt::AlignCenter);
    placeTwips(s.skull, besideLeft, top + SkullDropTwips, SkullSizeTwips, SkullSizeTwips);
    // The skull is scaled once, at setup, to the label's size, keeping its proportions.
    const QPixmap skull = m_pictures.misc.picture(ListPictures::SkullPicture);
    if (!skull.isNull()) {
        s.skull->setPixmap(scaledForDevice(skull, s.skull->size(), s.skull->devicePixelRatioF(),
                                           Qt::KeepAspectRatio));
    } else {
        // Without its picture the death still shows, in words.
        s.skull->setText(QStringLiteral("Dead"));
        s.skull->setProperty("role", QStringLiteral("deadCaption"));
    }
    s.skull->hide();

    s.level = makeLabel(QStringLiteral("PlayerLevel(%1)").arg(k), {}, this);
    s.level->setAccessibleName(QStringLiteral("Level of person %1").arg(number));
    s.level->setProperty("role", QStringLiteral("personLevel"));
    s.level->setAlignment(Qt::AlignCenter);
    // The level label overlaps the picture's lower part, starting 200 twips above its bottom.
    placeTwips(s.level, besideLeft, top + PictureHeightTwips - 200, LevelWidthTwips,
               LabelHeightTwips);
    s.level->hide();

    s.name = makeLabel(QStringLiteral("lblRoomPlayer(%1)").arg(k), {}, this);
    s.name->setAccessibleName(QStringLiteral("Name of person %1").arg(number));
    s.name->setProperty("role", QStringLiteral("personName"));
    s.name->setAlignment(Qt::AlignCenter);
    // The name spans the whole column width, 15 twips under the picture.
    placeTwips(s.name, 0, top + PictureHeightTwips + 15, WidthTwips, LabelHeightTwips);
}

void PeopleColumn::setupTargetButtons() {
    // They act on the selected person: hidden until one is chosen.
    const int half = WidthTwips / 2;
    // The second row of target buttons starts 10 twips below the first: 8120 + 380 + 10 = 8510.
    const int lower = TargetButtonsTopTwips + TargetButtonHeightTwips + 10;
    m_cmdAttack = makeButton(QStringLiteral("cmdAttack"), QStringLiteral("Attack"),
                             QStringLiteral("Attack the selected person"), this);
    // Each button is half the width less 5 twips, which leaves a 10-twip gap between the pair.
    placeTwips(m_cmdAttack, 0, TargetButtonsTopTwips, half - 5, TargetButtonHeightTwips);
    m_cmdSpellCast = makeButton(QStringLiteral("cmdSpellCast"), QStringLiteral("Cast"),
                                QStringLiteral("Cast the spell on the selected person"), this);
    placeTwips(m_cmdSpellCast, half + 5, TargetButtonsTopTwips, half - 5, TargetButtonHeightTwips);
    m_cmdTalk = makeButton(QStringLiteral("cmdTalk"), QStringLiteral("Talk"),
                           QStringLiteral("Talk to the selected person"), this);
    placeTwips(m_cmdTalk, 0, lower, half - 5, TargetButtonHeightTwips);
    m_cmdStartTrade = makeButton(QStringLiteral("cmdStartTrade"), QStringLiteral("Trade"),
                                 QStringLiteral("Trade with the selected person"), this);
    placeTwips(m_cmdStartTrade, half + 5, lower, half - 5, TargetButtonHeightTwips);
    hideTargetButtons();
}

void PeopleColumn::DisplayUsers(const QString& sSelectedPlayer) {
    // The outlines move only when highlightPerson names a slot; otherwise they are left as they
    // were.
    if (const std::optional<int> shown = highlightPerson(m_lists, sSelectedPlayer)) {
        for (int k = 0; k < SlotCount; ++k)
            slot(k).outline->setVisible(k == *shown);
    }
    for (int k = 0; k < SlotCount; ++k)
        drawSlot(k);
}

void PeopleColumn::drawSlot(int k) {
    Slot& s = m_slots.at(static_cast<size_t>(k));
    // rowAt can return null past the end of the list, and that empties the slot.
    const PersonRecord* person = m_lists.RoomPeople.rowAt(m_lists.RoomPeople.displayOffset + k);
    // A row with an empty class also counts as no one.
    if (!person || person->lClass.isEmpty()) {
        s.name->clear();
        s.level->clear();
        s.level->hide();
        s.skull->hide();
        s.picture->clearPicture();
        s.picture->setTag({});
        s.picture->hide();
        s.isAI.clear();
        s.talkative.clear();
        return;
    }
    s.name->setText(person->sUserName);
    s.level->setText(person->iPlayerLevel);
    s.level->show();
    s.picture->setTag(person->lClass);
    s.isAI = person->sIsAI;
    s.talkative = person->sTalkative;
    const int number = ListPictures::numberOf(person->lClass);
    s.picture->setPicture(number, m_pictures.small.picture(number));
    s.picture->show();
    // Death is stored as text; only the exact string "True" shows the skull.
    s.skull->setVisible(person->bIsPlayerDead == QLatin1String("True"));
}

void PeopleColumn::hideSelectionOutline() {
    const int selected = m_lists.SelectedPersonSlot;
    // Slot 6 is the player's own picture, outlined by the frame.
    if (selected >= 0 && selected < SlotCount)
        slot(selected).outline->hide();
}

void PeopleColumn::hideTargetButtons() {
    m_cmdAttack->hide();
    m_cmdSpellCast->hide();
    m_cmdTalk->hide();
    m_cmdStartTrade->hide();
}

void PeopleColumn::page(PageButton button) {
    // Read before paging, since pressPageButton may change the selected slot.
    const int selectedBefore = m_lists.SelectedPersonSlot;
    const PageMove move = pressPageButton(m_lists, button);
    if (move.hideOutline && selectedBefore >= 0 && selectedBefore < SlotCount)
        slot(selectedBefore).outline->hide();
    if (move.targetDropped)
        hideTargetButtons();
    if (move.moved)
        DisplayUsers({});
    // Hands the keyboard back after every page press, even one that did not move.
    m_frame.ResetFocus();
}

} // namespace gloomveil
