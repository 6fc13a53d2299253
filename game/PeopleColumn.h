#pragma once

#include "GameParts.h"
#include "ListPaging.h"
#include "ListPictures.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace gloomveil {

class SelectionOutline;
class SlotPicture;
struct GameLists;

/// The people in the player's room: six slots (picture, name, level, a skull
/// over the dead, the selection outline), the paging buttons, and the target
/// buttons that act on the selected person. It draws GameLists::RoomPeople
/// and keeps the people selection in step when paging.
class PeopleColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int SlotCount = 6;
    /// Where the column sits in the game screen.
    static constexpr int LeftTwips = 9750;
    static constexpr int TopTwips = 240;
    static constexpr int WidthTwips = 2030;
    static constexpr int HeightTwips = 8900;
    /// Each skull's left edge in the game screen, and its drop below the top
    /// of its picture.
    static constexpr int SkullLeftTwips = 10805;
    static constexpr int SkullDropTwips = 200;

    PeopleColumn(GameLists& lists, ListPictures pictures, GameFrame& frame,
                 QWidget* parent = nullptr);

    /// Draws the page at the list's offset. When sSelectedPlayer is shown,
    /// his outline is the one shown and his slot becomes the selected one.
    void DisplayUsers(const QString& sSelectedPlayer);

    /// Hides the outline of the selected slot when it is one of the page's.
    void hideSelectionOutline();
    /// Hides cmdAttack, cmdSpellCast, cmdTalk and cmdStartTrade.
    void hideTargetButtons();

    SlotPicture* RoomPlayerImage(int k) const { return slot(k).picture; }
    QLabel* lblRoomPlayer(int k) const { return slot(k).name; }
    QLabel* PlayerLevel(int k) const { return slot(k).level; }
    QLabel* Skull(int k) const { return slot(k).skull; }
    SelectionOutline* shpSelected(int k) const { return slot(k).outline; }
    /// The hidden per-slot values target selection reads.
    const QString& lblIsAI(int k) const { return slot(k).isAI; }
    const QString& lblTalkative(int k) const { return slot(k).talkative; }

    QPushButton* cmdListUp() const { return m_cmdListUp; }
    QPushButton* cmdListDown() const { return m_cmdListDown; }
    QPushButton* cmdAttack() const { return m_cmdAttack; }
    QPushButton* cmdSpellCast() const { return m_cmdSpellCast; }
    QPushButton* cmdTalk() const { return m_cmdTalk; }
    QPushButton* cmdStartTrade() const { return m_cmdStartTrade; }

signals:
    /// A press on the picture of person k (0 to 5), and with which button.
    void personPressed(int k, Qt::MouseButton button);
    void personDoubleClicked(int k);

private:
    struct Slot {
        SlotPicture* picture = nullptr;
        QLabel* name = nullptr;
        QLabel* level = nullptr;
        QLabel* skull = nullptr;
        SelectionOutline* outline = nullptr;
        QString isAI;
        QString talkative;
    };

    const Slot& slot(int k) const { return m_slots.at(static_cast<size_t>(k)); }
    void setupSlot(int k);
    void setupTargetButtons();
    void drawSlot(int k);
    void page(PageButton button);

    GameLists& m_lists;
    ListPictures m_pictures;
    GameFrame& m_frame;
    std::array<Slot, SlotCount> m_slots{};
    QPushButton* m_cmdListUp = nullptr;
    QPushButton* m_cmdListDown = nullptr;
    QPushButton* m_cmdAttack = nullptr;
    QPushButton* m_cmdSpellCast = nullptr;
    QPushButton* m_cmdTalk = nullptr;
    QPushButton* m_cmdStartTrade = nullptr;
};

} // namespace gloomveil
