#pragma once

#include "GameParts.h"
#include "GameScreenLink.h"
#include "SpellRules.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace gloomveil {

class CommandSender;
class ItemsController;
class PictureList;
struct ItemDetailsRecord;
struct ItemRecord;
struct SessionState;
struct WorldState;

/// Spells: choosing one on the spells page, charging it (tmrChargeSpells),
/// casting it at the target with the cast button (a second charge first,
/// then the kind's command with its mana cost), timed spells running out
/// or cancelled (tmrSpell, then the spell's end command), and stopping a
/// charge when the player steps, chooses a target or changes the page. The
/// catalogue gives each spell's cost, charge, duration, kind and rate by
/// its picture number. It is the screen's SpellCharge while one is loaded.
class SpellsController : public QObject, public SpellCharge {
    Q_OBJECT
public:
    struct Needs {
        const SessionState& state;
        WorldState& world;
        CommandSender& sender;
        const LoadedScreen& screen;
        /// The selected item (sSelectedItem) and the slot last clicked are
        /// shared with the other pages' items.
        ItemsController& items;
        const PictureList& itemPictures;
        std::function<void(const QString&)> playSound; // never throws
        /// The time; tests give their own clock.
        std::function<QDateTime()> now = [] {
            return QDateTime::currentDateTime();
        };
    };

    static constexpr int ChargeTickMs = 200;
    static constexpr int SpellTickMs = 1000;

    explicit SpellsController(Needs needs);

    // the player's actions
    /// Spells_Click: slot k of the spells page.
    void selectSpell(int k);
    /// cmdSpellCast.
    void cast();
    /// cmdCancelSpell.
    void cancelTimedSpell();

    /// ChargeSpell: the selected spell starts charging, when the mana allows.
    void ChargeSpell();
    /// SpellAttack: the charged spell goes to slot iIndex's person (6: the
    /// player himself).
    void SpellAttack(bool bIsMe, std::int16_t iIndex);

    /// The timers' ticks (tests call them with their own clock).
    void chargeTick();
    void spellTick();

    QTimer& tmrChargeSpells() { return m_chargeTimer; }
    QTimer& tmrSpell() { return m_spellTimer; }
    /// sTimedSpellEndCode: what ends the running timed spell.
    const QString& timedSpellEndCode() const { return m_timedSpellEndCode; }
    /// sSpellInProgress: the slot of the spell being cast, -1 for none.
    int spellInProgress() const { return m_spellInProgress; }

    /// Where the time comes from (tests give their own clock).
    void setClock(std::function<QDateTime()> now) { m_needs.now = std::move(now); }

    /// The screen goes: timers stop and the spell state is forgotten.
    void screenUnloading();

    // SpellCharge
    void ResetSpellCharge() override;
    void chargeSelectedSpell() override;
    bool timedSpellRunning() const override;
    void abortCast() override;

private:
    /// The selected spell's row and catalogue entry.
    struct Spell {
        const ItemRecord* row = nullptr;
        const ItemDetailsRecord* details = nullptr;
    };
    Spell selectedSpell() const;
    int selectedSlot() const;
    bool dead() const;
    int mana();
    void message(const QString& text);
    void finishCast();
    void showTimeRemaining(const QString& text);

    Needs m_needs;
    QTimer m_chargeTimer;
    QTimer m_spellTimer;
    QDateTime m_chargeStart; // ChargeStart; the cast's own charge too
    QDateTime m_spellStart;  // SpellStart
    bool m_castAbort = false;
    bool m_timedSpellCancel = false;
    bool m_casting = false; // the cast button's charge runs on the charge timer
    QString m_timedSpellEndCode;
    std::int32_t m_timedDuration = 0;
    int m_spellInProgress = -1;
};

} // namespace gloomveil
