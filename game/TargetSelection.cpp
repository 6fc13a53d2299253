/*
 * Turns presses on the people column and on the player's own picture into the target held in the
 * game lists. select moves the outline, records HighlightedSlot and SelectedPersonSlot and sets
 * TargetSelected; deselect clears only the flag and the target buttons. A left press first resets
 * the spell charge through SpellCharge and, after selecting, asks it to charge again, so the
 * charge follows the new target. Other buttons and double clicks emit quickAttack only while the
 * attack button shows.
 */
#include "TargetSelection.h"

#include "GameLists.h"
#include "PeopleColumn.h"
#include "SelectionOutline.h"

#include <QLabel>
#include <QPushButton>

namespace gloomveil {

namespace {

// Compared with the people column's IsAI and Talkative texts.
const QString False = QStringLiteral("False");

} // namespace

TargetSelection::TargetSelection(GameLists& lists, PeopleColumn& people,
                                 SelectionOutline& ownOutline, const QLabel& ownName,
                                 SpellCharge& spells, QObject* parent)
    : QObject(parent)
    , m_lists(lists)
    , m_people(people)
    , m_ownOutline(ownOutline)
    , m_ownName(ownName)
    , m_spells(spells) {}

// Slot 6 is the own outline, 0 to SlotCount-1 the column's; any other value, such as -1, gives
// null.
SelectionOutline* TargetSelection::outline(int k) const {
    if (k == OwnSlot)
        return &m_ownOutline;
    return k >= 0 && k < PeopleColumn::SlotCount ? m_people.shpSelected(k) : nullptr;
}

bool TargetSelection::outlineShown(int k) const {
    const SelectionOutline* shape = outline(k);
    return shape && !shape->isHidden();
}

void TargetSelection::pressPerson(int k, Qt::MouseButton button) {
    if (k < 0 || k >= PeopleColumn::SlotCount)
        return;
    // Right or middle press attacks without changing the selection.
    if (button != Qt::LeftButton) {
        attackAtOnce();
        return;
    }
    m_spells.ResetSpellCharge();
    // A second left press on an outlined person toggles the selection off.
    if (outlineShown(k)) {
        deselect(k);
        return;
    }
    select(k);
    m_people.cmdAttack()->show();
    const QString& isAI = m_people.lblIsAI(k);
    // Talk shows only for a talkative AI; trading shows only for a person who is not an AI.
    m_people.cmdTalk()->setVisible(isAI != False && m_people.lblTalkative(k) != False);
    m_people.cmdStartTrade()->setVisible(isAI == False);
    m_spells.chargeSelectedSpell();
}

void TargetSelection::doubleClickPerson(int k) {
    if (k >= 0 && k < PeopleColumn::SlotCount)
        attackAtOnce();
}

void TargetSelection::pressOwnPicture() {
    m_spells.ResetSpellCharge();
    if (outlineShown(OwnSlot)) {
        deselect(OwnSlot);
        return;
    }
    select(OwnSlot);
    // Only a spell acts on the player himself: attacking, talking to and
    // trading with oneself have nothing to do.
    m_people.cmdAttack()->hide();
    m_people.cmdTalk()->hide();
    m_people.cmdStartTrade()->hide();
    m_spells.chargeSelectedSpell();
}

void TargetSelection::select(int k) {
    // The outline shown before is found through HighlightedSlot, so only one outline shows at a
    // time.
    if (SelectionOutline* before = outline(m_lists.HighlightedSlot))
        before->hide();
    m_lists.HighlightedSlot = static_cast<std::int16_t>(k);
    SelectionOutline* shape = outline(k);
    // Black, then the outline timer cycles the colour.
    shape->setColour(0);
    shape->show();
    shape->raise();
    m_lists.SelectedPersonSlot = static_cast<std::int16_t>(k);
    m_lists.TargetSelected = true;
}

// Leaves SelectedPersonSlot and HighlightedSlot at k; only TargetSelected drops.
void TargetSelection::deselect(int k) {
    outline(k)->hide();
    m_lists.TargetSelected = false;
    hideTargetButtons();
}

// After selecting oneself the attack button is hidden, so no quick attack happens then.
void TargetSelection::attackAtOnce() {
    if (!m_people.cmdAttack()->isHidden())
        emit quickAttack();
}

QString TargetSelection::targetName() const {
    const int k = m_lists.SelectedPersonSlot;
    if (k == OwnSlot)
        return m_ownName.text();
    // Empty for -1 or any out-of-range slot.
    return k >= 0 && k < PeopleColumn::SlotCount ? m_people.lblRoomPlayer(k)->text() : QString();
}

void TargetSelection::hideSelectionOutline() {
    if (SelectionOutline* shape = outline(m_lists.SelectedPersonSlot))
        shape->hide();
}

void TargetSelection::hideTargetButtons() {
    m_people.hideTargetButtons();
}

// The outline hidden is found by SelectedPersonSlot, not HighlightedSlot.
void TargetSelection::clearPersonSelection() {
    hideSelectionOutline();
    m_lists.TargetSelected = false;
    hideTargetButtons();
}

} // namespace gloomveil
