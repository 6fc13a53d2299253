#pragma once

#include "GameParts.h"

#include <QObject>
#include <QString>

class QLabel;
class QPushButton;

namespace gloomveil {

class PeopleColumn;
class SelectionOutline;
struct GameLists;

/// Whom the player acts on: a press on a person of the people column
/// (slots 0 to 5) or on the player's own picture (slot 6). It keeps
/// SelectedPersonSlot, TargetSelected and HighlightedSlot of the lists,
/// shows the outline of the selected slot and the target buttons that fit
/// the person; attacking, casting, talking and trading are others' work.
class TargetSelection : public QObject, public PeopleSelection {
    Q_OBJECT
public:
    /// The player's own picture.
    static constexpr int OwnSlot = 6;

    TargetSelection(GameLists& lists, PeopleColumn& people, SelectionOutline& ownOutline,
                    const QLabel& ownName, SpellCharge& spells, QObject* parent = nullptr);

    /// A press on person k: the left button selects him, or deselects him
    /// when his outline already shows; any other button attacks at once.
    void pressPerson(int k, Qt::MouseButton button);
    /// A double click on a person attacks at once.
    void doubleClickPerson(int k);
    /// A click on the player's own picture selects or deselects himself.
    void pressOwnPicture();

    /// The selected person's name as his slot shows it (the own name for
    /// slot 6); empty when nobody is shown there.
    QString targetName() const;
    /// Whether slot k (0 to 6) shows its outline.
    bool outlineShown(int k) const;

    // PeopleSelection
    void hideSelectionOutline() override;
    void hideTargetButtons() override;
    void clearPersonSelection() override;

signals:
    /// The attack button's work, asked by a quick attack (another button or
    /// a double click on a person while the attack button shows).
    void quickAttack();

private:
    SelectionOutline* outline(int k) const;
    void select(int k);
    void deselect(int k);
    void attackAtOnce();

    GameLists& m_lists;
    PeopleColumn& m_people;
    SelectionOutline& m_ownOutline;
    const QLabel& m_ownName;
    SpellCharge& m_spells;
};

} // namespace gloomveil
