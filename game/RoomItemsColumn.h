#pragma once

#include "GameParts.h"
#include "ListPaging.h"
#include "ListPictures.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace gloomveil {

class SlotPicture;
struct GameLists;

/// The items lying in the player's room: five slots with the level of the
/// spells among them, and the paging buttons. It draws GameLists::RoomItems.
class RoomItemsColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int SlotCount = 5;
    /// Where the column sits in the game screen.
    static constexpr int LeftTwips = 8400;
    static constexpr int TopTwips = 240;
    static constexpr int WidthTwips = 1200;
    static constexpr int HeightTwips = 4000;

    RoomItemsColumn(GameLists& lists, ListPictures pictures, GameFrame& frame,
                    QWidget* parent = nullptr);

    /// Draws the page at the list's offset. An empty slot keeps its socket
    /// on show, empty.
    void DisplayItemsInRoom();

    SlotPicture* RoomItem(int k) const { return slot(k).picture; }
    QLabel* RoomLevel(int k) const { return slot(k).level; }
    QPushButton* cmdItemListUp() const { return m_cmdItemListUp; }
    QPushButton* cmdItemListDown() const { return m_cmdItemListDown; }

signals:
    /// Slot k's picture or its level was clicked.
    void itemClicked(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        SlotPicture* picture = nullptr;
        QLabel* level = nullptr;
    };

    const Slot& slot(int k) const { return m_slots.at(static_cast<size_t>(k)); }
    void setupSlot(int k);
    void drawSlot(int k);
    QString description(int k) const;
    void page(PageButton button);

    GameLists& m_lists;
    ListPictures m_pictures;
    GameFrame& m_frame;
    std::array<Slot, SlotCount> m_slots{};
    QPushButton* m_cmdItemListUp = nullptr;
    QPushButton* m_cmdItemListDown = nullptr;
};

} // namespace gloomveil
