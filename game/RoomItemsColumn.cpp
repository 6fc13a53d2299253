/*
 * Builds the room-items column: an Up button, five slots each with an item picture and a
 * spell-level label, and a Down button, all placed in twips. DisplayItemsInRoom draws each slot
 * from GameLists::RoomItems at its display offset; the paging buttons move that offset through
 * pressPageButton and redraw only when it moved. A click on a picture or on its level label both
 * come out as itemClicked(k).
 */
#include "RoomItemsColumn.h"

#include "GameLists.h"
#include "GameStyle.h"
#include "SlotPicture.h"
#include "WidgetPlacement.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace gloomveil {

namespace {

constexpr int ButtonHeightTwips = 300;
constexpr int SlotTopTwips = 330;
// Slot k's top is 330 + k × 660, so slot 4 runs from 2970 to 3570 twips.
constexpr int SlotPitchTwips = 660;
constexpr int PictureLeftTwips = 60;
constexpr int PictureSizeTwips = 600;
constexpr int LevelLeftTwips = 720;
constexpr int LevelWidthTwips = 440;
constexpr int LevelHeightTwips = 240;

} // namespace

RoomItemsColumn::RoomItemsColumn(GameLists& lists, ListPictures pictures, GameFrame& frame,
                                 QWidget* parent)
    : QWidget(parent)
    , m_lists(lists)
    , m_pictures(pictures)
    , m_frame(frame) {
    setObjectName(QStringLiteral("RoomItemsColumn"));
    setAccessibleName(QStringLiteral("Items in the room"));
    resize(twipsToPixels(WidthTwips, HeightTwips));
    setStyleSheet(style::themed(
        QStringLiteral("QLabel[role=\"itemLevel\"] { color: @title; background: @veil;"
                       " border: 1px solid @edge; border-radius: 3px; }")));

    m_cmdItemListUp = new QPushButton(QStringLiteral("Up"), this);
    m_cmdItemListUp->setObjectName(QStringLiteral("cmdItemListUp"));
    m_cmdItemListUp->setAccessibleName(QStringLiteral("Earlier items in the room"));
    // The paging buttons take no keyboard focus; page hands focus back to the frame after every
    // press.
    m_cmdItemListUp->setFocusPolicy(Qt::NoFocus);
    placeTwips(m_cmdItemListUp, 0, 0, WidthTwips, ButtonHeightTwips);
    connect(m_cmdItemListUp, &QPushButton::clicked, this, [this] { page(PageButton::ItemListUp); });

    for (int k = 0; k < SlotCount; ++k)
        setupSlot(k);

    m_cmdItemListDown = new QPushButton(QStringLiteral("Down"), this);
    m_cmdItemListDown->setObjectName(QStringLiteral("cmdItemListDown"));
    m_cmdItemListDown->setAccessibleName(QStringLiteral("Later items in the room"));
    m_cmdItemListDown->setFocusPolicy(Qt::NoFocus);
    // Down sits below the last slot: 330 + 5 × 660 + 20 = 3650 twips, ending at 3950 within the
    // column's 4000.
    placeTwips(m_cmdItemListDown, 0, SlotTopTwips + SlotCount * SlotPitchTwips + 20, WidthTwips,
               ButtonHeightTwips);
    connect(m_cmdItemListDown, &QPushButton::clicked, this,
            [this] { page(PageButton::ItemListDown); });

    DisplayItemsInRoom();
}

void RoomItemsColumn::setupSlot(int k) {
    Slot& s = m_slots.at(static_cast<size_t>(k));
    const QString number = QString::number(k + 1);
    const int top = SlotTopTwips + k * SlotPitchTwips;

    s.picture = new SlotPicture(this);
    s.picture->setObjectName(QStringLiteral("RoomItem(%1)").arg(k));
    s.picture->setAccessibleName(QStringLiteral("Item %1 in the room").arg(number));
    s.picture->setRaisable(false);
    // The tooltip is read from the row when asked for, so it follows the page shown rather than
    // the one at setup.
    s.picture->setToolTipSource([this, k] { return description(k); });
    placeTwips(s.picture, PictureLeftTwips, top, PictureSizeTwips, PictureSizeTwips);

    s.level = makeLabel(QStringLiteral("RoomLevel(%1)").arg(k), {}, this);
    s.level->setAccessibleName(QStringLiteral("Level of item %1 in the room").arg(number));
    s.level->setProperty("role", QStringLiteral("itemLevel"));
    s.level->setAlignment(Qt::AlignCenter);
    // The level is centred beside the picture: its top is (600 − 240) / 2 = 180 twips below the
    // slot's.
    placeTwips(s.level, LevelLeftTwips, top + (PictureSizeTwips - LevelHeightTwips) / 2,
               LevelWidthTwips, LevelHeightTwips);
    s.level->hide();
    connect(s.picture, &SlotPicture::clicked, this, [this, k] { emit itemClicked(k); });
    // A QLabel has no click signal, so its presses are caught by eventFilter.
    s.level->installEventFilter(this);
}

bool RoomItemsColumn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < SlotCount; ++k)
            if (watched == slot(k).level)
                emit itemClicked(k);
    }
    // The press is only observed here; it still goes on through the base filter to the label.
    return QWidget::eventFilter(watched, event);
}

void RoomItemsColumn::DisplayItemsInRoom() {
    for (int k = 0; k < SlotCount; ++k)
        drawSlot(k);
}

void RoomItemsColumn::drawSlot(int k) {
    const Slot& s = slot(k);
    // The row shown in slot k is displayOffset + k; with an offset of 5, slot 0 shows row 5.
    const RoomItemRecord* item = m_lists.RoomItems.rowAt(m_lists.RoomItems.displayOffset + k);
    // No row, or a row without sNumber, empties the slot but leaves its picture widget on show.
    if (!item || item->sNumber.isEmpty()) {
        s.picture->clearPicture();
        s.picture->setTag({});
        s.level->hide();
        return;
    }
    // The tag carries the item's text; the picture is chosen by the number read out of sNumber.
    s.picture->setTag(item->sText);
    const int number = ListPictures::numberOf(item->sNumber);
    s.picture->setPicture(number, m_pictures.items.picture(number));
    // Only spells have a level worth showing.
    if (item->sItemType == QLatin1String("SPELLS")) {
        s.level->setText(item->sItemLevel);
        s.level->show();
    } else {
        s.level->hide();
    }
}

QString RoomItemsColumn::description(int k) const {
    const RoomItemRecord* item = m_lists.RoomItems.rowAt(m_lists.RoomItems.displayOffset + k);
    return item ? item->sDescription.trimmed() : QString();
}

void RoomItemsColumn::page(PageButton button) {
    if (pressPageButton(m_lists, button).moved)
        DisplayItemsInRoom();
    // Focus is reset even when the list did not move.
    m_frame.ResetFocus();
}

} // namespace gloomveil
