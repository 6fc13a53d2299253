#pragma once

#include <QString>

#include <cstdint>

namespace gloomveil {

// What the parts of the game screen ask of each other. The window (frmGame)
// implements all three by handing each call to the part that owns the
// controls, so a part depends on these small interfaces only, never on
// another part.

/// The window's frame: the scrolling messages, the focus, the labels and
/// boxes around the map, the tabs.
class GameFrame {
public:
    virtual ~GameFrame() = default;

    /// One line in the scrolling messages (Tellarine1). Dropped when the
    /// control could not be loaded.
    virtual void DisplayScrollMessage(const QString& sMessage, std::uint32_t lColour) = 0;
    /// Hands the keyboard back to the map (and hides the chat window).
    virtual void ResetFocus() = 0;
    /// The gold carried, as the label lblGold shows it.
    virtual QString goldLabel() const = 0;
    virtual void setGoldLabel(const QString& gold) = 0;
    /// After a location update: shows the chat line and the room text box and
    /// puts CR + the room's description into it, in yellow.
    virtual void showRoomDescription(const QString& description) = 0;
    /// The page of the tab area in front (0 messages ... 6 trade).
    virtual int currentTab() const = 0;
    /// Brings a page to the front (Tellarine1 in front on page 0 only).
    virtual void selectTab(int tab) = 0;
    /// Hides the information panel pctDisplay(0).
    virtual void hideInformationPanel() = 0;
    /// Enables or disables cmdHelp (locked with the movement buttons).
    virtual void setHelpEnabled(bool enabled) = 0;
};

/// The map and its movement buttons.
class MapMovement {
public:
    virtual ~MapMovement() = default;

    /// Enables each direction button whose neighbouring cell may be walked
    /// on, and the where-am-I button; hides the information panel; focus to
    /// the map.
    virtual void SetButtons() = 0;
    /// Disables the movement buttons until the server answers.
    virtual void LockGameControls() = 0;
};

/// The people column's selection, as movement and locking see it.
class PeopleSelection {
public:
    virtual ~PeopleSelection() = default;

    /// Hides the outline of the selected slot (a location update drops it).
    virtual void hideSelectionOutline() = 0;
    /// Hides cmdAttack, cmdSpellCast, cmdTalk and cmdStartTrade.
    virtual void hideTargetButtons() = 0;
    /// Drops the selection in force: the selected person's outline hidden
    /// (the player's own picture too), TargetSelected false, the four target
    /// buttons hidden. SelectedPersonSlot keeps its value. For whoever ends
    /// an exchange with the selected person (a trade, a conversation).
    virtual void clearPersonSelection() = 0;
};

/// The spell being charged, as steps, target clicks, page changes and the
/// removal of the target see it.
class SpellCharge {
public:
    virtual ~SpellCharge() = default;

    /// Stops a charge that is not a running timed spell: the cast button
    /// hidden, the charge timer stopped, a cast under way aborted, the lamp
    /// off, the spell bar empty.
    virtual void ResetSpellCharge() = 0;
    /// A target was chosen: the selected spell, if any, starts charging.
    virtual void chargeSelectedSpell() = 0;
    /// Whether a timed spell runs (its selection then outlives page changes).
    virtual bool timedSpellRunning() const = 0;
    /// A page change aborts a cast under way (the charge timer goes on).
    virtual void abortCast() = 0;
};

} // namespace gloomveil
