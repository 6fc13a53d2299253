/*
 * Runs a carried spell from selection to effect on the game screen. Choosing a slot fills the
 * spell and information panels. A charge fills the spell bar on a 200 ms timer, timed against the
 * clock in Needs. A cast charges again on that same timer before SpellAttack sends the kind's
 * command and spends the mana. Timed spells then tick once a second until their duration runs out
 * or they are cancelled, and then their stored end command is sent. The flags m_casting,
 * m_castAbort and m_timedSpellCancel, together with whether the spell timer is active, decide what
 * each tick and reset does.
 */
#include "SpellsController.h"

#include "CarriedPages.h"
#include "CommandSender.h"
#include "InformationPanel.h"
#include "ItemsController.h"
#include "ListPictures.h"
#include "PeopleColumn.h"
#include "PictureList.h"
#include "SessionState.h"
#include "SlotPicture.h"
#include "SpellPanel.h"
#include "TargetSelection.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

namespace gloomveil {

namespace {

// Colour passed with every scrolling message that message() shows.
constexpr std::uint32_t Red = 255;

// An invalid start, such as a default-constructed m_chargeStart before any charge, counts as no
// time elapsed rather than a huge difference; valid starts give whole seconds as QDateTime::secsTo
// counts them.
qint64 wholeSecondsBetween(const QDateTime& from, const QDateTime& to) {
    return from.isValid() ? from.secsTo(to) : 0;
}

} // namespace

// The intervals are set here, but nothing starts the timers until ChargeSpell, cast or SpellAttack
// runs.
SpellsController::SpellsController(Needs needs)
    : m_needs(std::move(needs)) {
    m_chargeTimer.setInterval(ChargeTickMs);
    m_spellTimer.setInterval(SpellTickMs);
    connect(&m_chargeTimer, &QTimer::timeout, this, &SpellsController::chargeTick);
    connect(&m_spellTimer, &QTimer::timeout, this, &SpellsController::spellTick);
}

bool SpellsController::dead() const {
    return m_needs.state.PlayerDead;
}

// Gives -1 when no screen is loaded, the same as no selection, so every caller treats a missing
// screen like "no spell chosen".
int SpellsController::selectedSlot() const {
    const frmGame* screen = m_needs.screen.get();
    return screen ? screen->carriedPages()->selectedSlot(CarriedPage::Spells) : -1;
}

// The page slot is relative to the list's displayOffset: with offset 4, slot 2 reads row 6.
// Returns an empty Spell when no slot is selected or the row is missing; when a row exists, its
// details are always looked up by the picture number in sNumber.
SpellsController::Spell SpellsController::selectedSpell() const {
    const int k = selectedSlot();
    if (k < 0)
        return {};
    const CarriedItemList& spells = m_needs.world.Lists.CarriedSpells;
    const ItemRecord* row = spells.rowAt(spells.displayOffset + k);
    if (!row)
        return {};
    return {row, &m_needs.world.Items.at(ListPictures::numberOf(row->sNumber))};
}

// Reads the mana bar itself; 0 without a screen, so any spell with a positive cost fails the mana
// check then.
int SpellsController::mana() {
    frmGame* screen = m_needs.screen.get();
    return screen ? screen->vitals().prgMana()->value() : 0;
}

void SpellsController::message(const QString& text) {
    if (frmGame* screen = m_needs.screen.get())
        screen->DisplayScrollMessage(text, Red);
}

void SpellsController::showTimeRemaining(const QString& text) {
    if (frmGame* screen = m_needs.screen.get())
        screen->spellPanel()->lblTimeRemain()->setText(text);
}

// "Timed spell running" means exactly "spell timer active"; lamp and reset code uses this to leave
// a running spell's display alone.
bool SpellsController::timedSpellRunning() const {
    return m_spellTimer.isActive();
}

// ---- choosing a spell

void SpellsController::selectSpell(int k) {
    frmGame* screen = m_needs.screen.get();
    // Ignored while a timed spell runs, so the selected slot stays the one whose end command is
    // pending.
    if (!screen || timedSpellRunning() || k < 0 || k >= CarriedPages::SpellSlots)
        return;
    CarriedPages& carried = *screen->carriedPages();
    SlotPicture* slot = carried.Spells(k);
    const QString identifier = slot->tag().trimmed();
    // Clicking the already selected slot, being dead or an empty slot tag changes nothing.
    if (carried.selectedSlot(CarriedPage::Spells) == k || dead() || identifier.isEmpty())
        return;
    const CarriedItemList& spells = m_needs.world.Lists.CarriedSpells;
    const ItemRecord* row = spells.rowAt(spells.displayOffset + k);
    if (!row)
        return;
    const ItemRecord spell = *row;

    // Other pages' selections are cleared and the shared last-clicked slot set before the old
    // spell's charge is reset.
    screen->ResetOtherTabs();
    m_needs.items.setLastClickedSlot(k);
    screen->EnableItemButtons(k);
    // Stops a charge for the previous spell; a cast under way ends aborted inside this call.
    ResetSpellCharge();
    PeopleColumn& people = *screen->peopleColumn();
    people.cmdSpellCast()->hide();

    const QString description = spell.sItemDescription.trimmed();
    SpellPanel& panel = *screen->spellPanel();
    InformationPanel& information = *screen->pctDisplay0();
    panel.lblSpellSelected()->setText(description);
    information.lblTitle()->setText(description);

    // The selection is recorded three ways: the carried pages' highlight, the items' shared
    // selected item, and m_spellInProgress.
    carried.selectSlot(CarriedPage::Spells, k);
    m_needs.items.setSelectedItem(identifier);
    m_spellInProgress = k;

    const int picture = ListPictures::numberOf(spell.sNumber);
    // A picture number of 0 or below gets an empty pixmap, though the catalogue is still read with
    // that number below.
    const QPixmap pixmap = picture > 0 ? m_needs.itemPictures.picture(picture) : QPixmap();
    information.setPicture(pixmap);
    panel.pctSpellSelected()->setPicture(picture, pixmap);
    panel.prgSpellSelectedStateOfRepair()->setValue(carried.prgSpellStateOfRepair(k)->value());
    panel.SpellSelectedLevel()->setText(carried.SpellLevel(k)->text());
    panel.pctSpellSelected()->setToolTip(description);
    panel.setSelectedBoxVisible(true);

    const ItemDetailsRecord& details = m_needs.world.Items.at(picture);
    // The defence line appears only when spellDefenceInfo yields text for this power and level.
    if (const std::optional<QString> defence =
            spellDefenceInfo(details.DefencePower, spell.iLevel)) {
        information.lblDefenceInfo()->setText(*defence);
        information.lblDefenceInfo()->show();
    } else {
        information.lblDefenceInfo()->hide();
    }
    information.setInformation(QStringLiteral("\r") + details.Description);
    information.rtbInformation()->show();
    information.lblPowerInfo()->setText(
        spellPowerInfo(spell.sPower, spell.iLevel, details.ManaCost));
    information.lblPowerInfo()->show();
    // Before charging, the label shows the full charge time, e.g. ChargeSeconds 5 gives "5 seconds
    // to cast".
    panel.lblTimeRemain()->setText(QString::number(details.ChargeSeconds) +
                                   QStringLiteral(" seconds to cast"));

    carried.cmdDrop(1)->setEnabled(true);
    // With a target already chosen, charging starts at once; otherwise TargetSelection starts it
    // later through chargeSelectedSpell.
    if (m_needs.world.Lists.TargetSelected)
        ChargeSpell();
    screen->ResetFocus();
}

// The SpellCharge hook called after a target is chosen; it charges only when a spell slot is
// selected.
void SpellsController::chargeSelectedSpell() {
    if (selectedSlot() >= 0)
        ChargeSpell();
}

// ---- charging

void SpellsController::ChargeSpell() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    // Focus is reset even when the charge is refused for death or mana.
    screen->ResetFocus();
    if (dead())
        return;
    const Spell spell = selectedSpell();
    // No selected spell costs 0 and passes the check; the first chargeTick then finds no row and
    // stops the timer.
    const std::int32_t cost = spell.details ? spell.details->ManaCost : 0;
    if (mana() < cost) {
        message(QStringLiteral("Not enough Mana to cast spell"));
        return;
    }
    SpellPanel& panel = *screen->spellPanel();
    // The lamp is untouched while a timed spell runs, because it shows Running then.
    if (!timedSpellRunning())
        panel.ledSpell()->setState(SpellLamp::State::Off);
    panel.emptyBar();
    // Each tick measures from this start, so calling ChargeSpell again restarts the charge from
    // zero.
    m_chargeStart = m_needs.now();
    m_chargeTimer.start();
}

void SpellsController::chargeTick() {
    frmGame* screen = m_needs.screen.get();
    if (!screen) {
        m_chargeTimer.stop();
        return;
    }
    // While a cast is under way, the same timer's ticks belong to finishCast, not to the plain
    // charge display.
    if (m_casting) {
        finishCast();
        return;
    }
    const Spell spell = selectedSpell();
    // The selection vanished mid-charge: the timer stops and the bar keeps its last value.
    if (!spell.row) {
        m_chargeTimer.stop();
        return;
    }
    const std::int32_t charge = spell.details->ChargeSeconds;
    const qint64 elapsed = wholeSecondsBetween(m_chargeStart, m_needs.now());
    // The remaining time never shows below zero: charge 3 with 5 s elapsed shows " 0 seconds to
    // cast".
    showTimeRemaining(QLatin1Char(' ') + QString::number(std::max<qint64>(0, charge - elapsed)) +
                      QStringLiteral(" seconds to cast"));
    SpellPanel& panel = *screen->spellPanel();
    panel.pBarSpell()->setValue(chargeBarValue(elapsed, charge));
    // The charge completes when the bar reaches its maximum as chargeBarValue computes it, not by
    // comparing seconds here.
    if (panel.pBarSpell()->value() < panel.pBarSpell()->maximum())
        return;
    m_chargeTimer.stop();
    if (!timedSpellRunning())
        panel.ledSpell()->setState(SpellLamp::State::Charged);
    // The cast button appears only when a target is selected.
    if (m_needs.world.Lists.TargetSelected)
        screen->peopleColumn()->cmdSpellCast()->show();
    showTimeRemaining({});
}

void SpellsController::ResetSpellCharge() {
    // Skipped entirely while a timed spell runs, so stepping or choosing a target does not disturb
    // that spell's lamp and bar.
    if (timedSpellRunning())
        return;
    m_chargeTimer.stop();
    // The abort flag is set before finishCast runs below, so a cast under way ends with the bar at
    // 0. SpellAttack then finds the bar not full and sends nothing.
    m_castAbort = true;
    if (frmGame* screen = m_needs.screen.get()) {
        screen->peopleColumn()->cmdSpellCast()->hide();
        screen->spellPanel()->ledSpell()->setState(SpellLamp::State::Off);
        screen->spellPanel()->emptyBar();
    }
    // A cast under way ends here, aborted.
    if (m_casting)
        finishCast();
}

// Only raises the flag; the cast ends aborted at its next charge tick.
void SpellsController::abortCast() {
    m_castAbort = true;
}

// ---- casting

void SpellsController::cast() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    screen->ResetFocus();
    // A second press while the cast is charging is ignored.
    if (dead() || m_casting)
        return;
    const Spell spell = selectedSpell();
    if (mana() < (spell.details ? spell.details->ManaCost : 0)) {
        message(QStringLiteral("Not enough Mana to cast spell"));
        return;
    }
    screen->peopleColumn()->cmdSpellCast()->hide();
    // Clears an abort left by an earlier reset; a later ResetSpellCharge or abortCast sets it
    // again.
    m_castAbort = false;
    SpellPanel& panel = *screen->spellPanel();
    if (!timedSpellRunning())
        panel.ledSpell()->setState(SpellLamp::State::Off);
    panel.emptyBar();
    // The spell charges once more in place: the charge timer's ticks drive
    // it, so the screen keeps answering and a step or a new target aborts it.
    m_casting = true;
    m_chargeStart = m_needs.now();
    m_chargeTimer.start();
    // Called at once so a spell with a charge of 0 goes out immediately; otherwise it only draws
    // the bar and the later ticks finish the cast.
    finishCast();
}

void SpellsController::finishCast() {
    frmGame* screen = m_needs.screen.get();
    // Without a screen, the cast is dropped and nothing is sent.
    if (!screen) {
        m_casting = false;
        m_chargeTimer.stop();
        return;
    }
    SpellPanel& panel = *screen->spellPanel();
    if (!m_castAbort) {
        const Spell spell = selectedSpell();
        const std::int32_t charge = spell.details ? spell.details->ChargeSeconds : 0;
        const qint64 elapsed = wholeSecondsBetween(m_chargeStart, m_needs.now());
        // For example, charge 4 with 1 s elapsed shows "3 seconds to cast", and the cast waits for
        // the next tick.
        if (elapsed < charge) {
            showTimeRemaining(QString::number(charge - elapsed) +
                              QStringLiteral(" seconds to cast"));
            panel.pBarSpell()->setValue(chargeBarValue(elapsed, charge));
            return;
        }
    }
    // From here the cast is over, whether aborted or complete; stopping the timer ends its ticks.
    m_casting = false;
    m_chargeTimer.stop();
    if (m_castAbort) {
        panel.pBarSpell()->setValue(0);
        if (!timedSpellRunning())
            panel.ledSpell()->setState(SpellLamp::State::Off);
    } else {
        // A full bar is exactly what SpellAttack requires, so a completed cast passes that test.
        panel.pBarSpell()->setValue(panel.pBarSpell()->maximum());
        if (!timedSpellRunning())
            panel.ledSpell()->setState(SpellLamp::State::Charged);
    }
    showTimeRemaining({});
    // Aimed at the person slot from the lists; an aborted cast comes here too.
    if (!dead())
        SpellAttack(false, m_needs.world.Lists.SelectedPersonSlot);
}

void SpellsController::SpellAttack(bool bIsMe, std::int16_t iIndex) {
    // The flag is not used; casting on oneself is recognised by the index equal to OwnSlot.
    Q_UNUSED(bIsMe);
    frmGame* screen = m_needs.screen.get();
    // A negative index means no target, as after a trade set SelectedPersonSlot to -1.
    if (!screen || dead() || iIndex < 0)
        return;
    const Spell spell = selectedSpell();
    if (!spell.row) {
        message(QStringLiteral("No spell slected"));
        return;
    }
    const ItemDetailsRecord& details = *spell.details;
    const SpellKind kind = spellKindOf(details.SpellKind);
    // Slot 6 gives the player's own name, slots 0 to SlotCount-1 give the room player's label, and
    // anything else gives an empty name and nothing is cast.
    const QString target = iIndex == TargetSelection::OwnSlot ? screen->lblMyName()->text()
                           : iIndex < PeopleColumn::SlotCount
                               ? screen->peopleColumn()->lblRoomPlayer(iIndex)->text()
                               : QString();
    if (target.isEmpty())
        return;
    SpellPanel& panel = *screen->spellPanel();
    // Only a fully charged bar lets the spell go out.
    if (panel.pBarSpell()->value() < panel.pBarSpell()->maximum()) {
        message(QStringLiteral("No Spell is currently charged!"));
        return;
    }
    if (m_needs.playSound)
        m_needs.playSound(QStringLiteral("Spell.wav"));
    m_spellInProgress = selectedSlot();

    const QString description = spell.row->sItemDescription.trimmed();
    // The command is built from the kind, target, cost, description, caster, selected item and
    // rate; it is sent further down only when spellCast yields one.
    const std::optional<SpellCast> cast =
        spellCast({kind, target, details.ManaCost, description, m_needs.state.CurrentUserName,
                   m_needs.items.selectedItem(), details.SpellRate});
    // A timed kind turns the lamp to Running, records its start and duration for spellTick, and
    // keeps the end command for when it stops.
    if (isTimed(kind)) {
        panel.ledSpell()->setState(SpellLamp::State::Running);
        m_spellStart = m_needs.now();
        m_timedSpellCancel = false;
        m_timedDuration = details.DurationSeconds;
        m_spellTimer.start();
        panel.cmdCancelSpell()->setEnabled(true);
        CarriedPages& carried = *screen->carriedPages();
        // These spells-page buttons stay off until spellTick ends the spell with a slot still
        // selected.
        for (QPushButton* b : {carried.cmdSpellsDown(), carried.cmdSpellsUp(), carried.cmdTrade(1),
                               carried.cmdDrop(1), carried.cmdPractice()})
            b->setEnabled(false);
        screen->peopleColumn()->cmdSpellCast()->hide();
        m_timedSpellEndCode = cast->endCommand;
    } else {
        panel.pBarSpell()->setValue(0);
        panel.ledSpell()->setState(SpellLamp::State::Off);
    }
    if (cast)
        m_needs.sender.SendCommand(cast->command);

    // The cost is widened before negation and taken from the mana bar locally.
    screen->vitals().addMana(-std::int64_t{details.ManaCost});
    message(QStringLiteral("You used the ") + description);
    if (panel.ledSpell()->state() == SpellLamp::State::Charged)
        panel.ledSpell()->setState(SpellLamp::State::Off);
    // Instant spells begin charging again right away; timed ones do so only when spellTick ends
    // them.
    if (!timedSpellRunning())
        ChargeSpell();
}

// ---- timed spells

void SpellsController::spellTick() {
    frmGame* screen = m_needs.screen.get();
    if (!screen) {
        m_spellTimer.stop();
        return;
    }
    SpellPanel& panel = *screen->spellPanel();
    // With late ticks this can drop below zero, and it is shown as it comes.
    const qint64 remaining = m_timedDuration - wholeSecondsBetween(m_spellStart, m_needs.now());
    showTimeRemaining(QLatin1Char(' ') + QString::number(remaining) +
                      QStringLiteral(" seconds remaining"));
    // The bar is moved only when timedBarValue gives a value for this remaining time.
    if (const std::optional<int> bar =
            timedBarValue(remaining, m_timedDuration, panel.pBarSpell()->maximum()))
        panel.pBarSpell()->setValue(*bar);
    // The spell keeps running until its time is used up or cancelTimedSpell has raised the cancel
    // flag.
    if (remaining > 0 && !m_timedSpellCancel)
        return;
    panel.ledSpell()->setState(SpellLamp::State::Off);
    m_spellTimer.stop();
    panel.cmdCancelSpell()->setEnabled(false);
    // The end command is sent once and then cleared, so screenUnloading has nothing left to send.
    m_needs.sender.SendCommand(m_timedSpellEndCode);
    m_timedSpellEndCode.clear();
    // The spell page's buttons, locked while the spell ran, serve the spell
    // still selected again.
    if (selectedSlot() >= 0) {
        CarriedPages& carried = *screen->carriedPages();
        for (QPushButton* b : {carried.cmdSpellsDown(), carried.cmdSpellsUp(), carried.cmdTrade(1),
                               carried.cmdDrop(1), carried.cmdPractice()})
            b->setEnabled(true);
    }
    // The spell timer is already stopped, so ChargeSpell treats the lamp as free and starts a
    // fresh charge.
    ChargeSpell();
    // The screen is read again after ChargeSpell before the bar and label are cleared; the charge
    // timer's next tick redraws them.
    if ((screen = m_needs.screen.get())) {
        screen->spellPanel()->pBarSpell()->setValue(0);
        showTimeRemaining({});
    }
}

void SpellsController::cancelTimedSpell() {
    frmGame* screen = m_needs.screen.get();
    if (!screen || !timedSpellRunning())
        return;
    CarriedPages& carried = *screen->carriedPages();
    // Only the scroll buttons are turned off here; the other spell buttons were already off while
    // the spell ran.
    carried.cmdSpellsDown()->setEnabled(false);
    carried.cmdSpellsUp()->setEnabled(false);
    screen->spellPanel()->cmdCancelSpell()->setEnabled(false);
    // The spell ends at the next spellTick, up to a second later, which also sends the end
    // command.
    m_timedSpellCancel = true;
    // The cast button returns and a new charge starts while the timed spell is still counted as
    // running, so ChargeSpell leaves its lamp alone.
    screen->peopleColumn()->cmdSpellCast()->show();
    ChargeSpell();
}

// Stops both timers and clears the flags and the pending end command, so nothing carries over into
// the next loaded screen.
void SpellsController::screenUnloading() {
    m_chargeTimer.stop();
    m_spellTimer.stop();
    m_casting = false;
    m_castAbort = false;
    m_timedSpellCancel = false;
    m_timedSpellEndCode.clear();
    m_spellInProgress = -1;
}

} // namespace gloomveil
