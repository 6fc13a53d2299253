/*
 * Turns the player's attack and re-spawn buttons into server commands, and turns the server's
 * fight reports into scrolling messages, sounds, health changes and list updates. Each path reads
 * the loaded screen through m_needs.screen. Most stop when there is none, but onKilled and
 * onRespawn change the lists before that check. The shared flag SessionState::PlayerDead decides
 * what happens: attack and onAttacked do nothing while it is set, respawn does nothing unless it
 * is set, die sets it and respawn clears it. All text goes through message(), in the 0x00BBGGRR
 * colours defined at the top.
 */
#include "CombatController.h"

#include "CarriedPages.h"
#include "CombatRules.h"
#include "CommandSender.h"
#include "GenericCommands.h"
#include "HeldBars.h"
#include "HeldItems.h"
#include "ListsController.h"
#include "MapPart.h"
#include "MapReveal.h"
#include "MapView.h"
#include "PeopleColumn.h"
#include "SessionState.h"
#include "TargetSelection.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace gloomveil {

namespace {

// 0x00BBGGRR, as the server and the message log write colours.
constexpr std::uint32_t Red = 255;
// 65535 is 0x0000FFFF: full red and full green with no blue.
constexpr std::uint32_t Yellow = 65535;

} // namespace

// Needs holds references, so the state, world, sender, screen link and lists it names must outlive
// this controller.
CombatController::CombatController(Needs needs)
    : m_needs(std::move(needs)) {}

// With no loaded screen the text is dropped, not queued.
void CombatController::message(const QString& text, std::uint32_t colour) {
    if (frmGame* screen = m_needs.screen.get())
        screen->DisplayScrollMessage(text, colour);
}

// A Needs without a sound callback makes every sound a no-op.
void CombatController::play(const QString& sound) {
    if (m_needs.playSound)
        m_needs.playSound(sound);
}

// ---- the player's actions

bool CombatController::attackSounds() const {
    // The check is given one more than an attack's stamina cost instead of the bar's value, so the
    // answer depends only on being alive, the target's name and the room. It does not read
    // Lists.TargetSelected, which attack() does.
    const frmGame* screen = m_needs.screen.get();
    if (!screen || m_needs.state.PlayerDead)
        return false;
    const AttackCheck check =
        checkAttack(screen->targets().targetName(), m_needs.state.CurrentUserNameUpper,
                    m_needs.world.NoAttackMessageNumber, AttackStaminaCost + 1);
    return check == AttackCheck::Allowed;
}

// The sound is decided before attack() runs and is not tied to its outcome. A press can sound and
// then send nothing, for example when the stamina bar is too low.
void CombatController::pressAttack() {
    if (attackSounds())
        play(QStringLiteral("Attack.wav"));
    attack();
}

// The sound plays after attack() whatever attack() decided.
void CombatController::quickAttack() {
    attack();
    play(QStringLiteral("Attack.wav"));
}

void CombatController::attack() {
    frmGame* screen = m_needs.screen.get();
    // Needs a screen, a target marked selected in the lists, and a living player. Otherwise it
    // returns before ResetFocus.
    if (!screen || !m_needs.world.Lists.TargetSelected || m_needs.state.PlayerDead)
        return;
    QProgressBar* stamina = screen->vitals().pbarStamina();
    const QString target = screen->targets().targetName();
    switch (checkAttack(target, m_needs.state.CurrentUserNameUpper,
                        m_needs.world.NoAttackMessageNumber, stamina->value())) {
    // These refusals show nothing, but still fall through to ResetFocus below.
    case AttackCheck::NoTarget:
    case AttackCheck::Self:
    case AttackCheck::TooTired:
        break;
    case AttackCheck::ForbiddenHere: {
        // A room whose number has no text of its own still says why.
        const QMap<int, QString>& texts = m_needs.world.NoAttackMessages;
        // A room number with no text falls back to text 1. For example, number 7 with no entry 7
        // shows texts[1]. If text 1 is missing too, QMap::value gives an empty string.
        message(texts.value(m_needs.world.NoAttackMessageNumber, texts.value(1)), Yellow);
        break;
    }
    case AttackCheck::Allowed:
        // The command is built from the bar before the cost is taken off. With the bar at 40, the
        // server hears 40 and the bar then shows 40 minus AttackStaminaCost.
        screen->vitals().tmrStamina().start();
        m_needs.sender.SendCommand(attackCommand(target, stamina->value()));
        stamina->setValue(stamina->value() - AttackStaminaCost);
        break;
    }
    // Reached by every branch of the switch, so the keyboard goes back to the screen after any
    // accepted or refused press.
    screen->ResetFocus();
}

// Only a dead player re-spawns; a second click after the flag is cleared does nothing.
void CombatController::respawn() {
    frmGame* screen = m_needs.screen.get();
    if (!screen || !m_needs.state.PlayerDead)
        return;
    WorldState& world = m_needs.world;
    MapView* view = screen->mapPart() ? &screen->mapPart()->view() : nullptr;
    const GridCell deathCell = gridCellOf({world.PlayerX, world.PlayerY});
    // The cell he died on is set to map code "0" and redrawn before the area around it is
    // revealed, while the position still holds the death place.
    world.Map.setMapCode(deathCell, QStringLiteral("0"));
    if (view)
        view->drawCodesOf({deathCell});
    revealMapAroundPlayer(world, deathCell, view);

    // The one command a dead player's client still sends.
    m_needs.sender.SendCommand(QStringLiteral("RESPAWN:"));
    // The new position is set locally right after sending, without waiting for the server, and the
    // map is revealed and scrolled around it.
    world.PlayerX = RespawnX;
    world.PlayerY = RespawnY;
    screen->selectTab(0);
    revealMapAroundPlayer(world, gridCellOf({world.PlayerX, world.PlayerY}), view);
    if (screen->mapPart())
        screen->mapPart()->scrollToPlayer();

    VitalsPanel& vitals = screen->vitals();
    // Adds the difference so the bar ends at RespawnHealth whatever it held. At 0 it adds
    // RespawnHealth; at 30 it adds RespawnHealth − 30.
    vitals.addHealth(RespawnHealth - vitals.pBarHealth()->value());
    message(QString::fromLatin1(RespawnMessage), Red);
    // A 16-bit count kept by this controller only, shown in lblRespawnCount.
    ++m_respawnCount;
    vitals.lblRespawnCount()->setText(QString::number(m_respawnCount));

    screen->cmdRespawn()->hide();
    // Cleared only after "RESPAWN:" has gone out. That command is the one the sender passes while
    // the flag is set.
    m_needs.state.PlayerDead = false;
    // The server has put what he held back into his pack: the hands are
    // empty in the lists too, so a weapon can be taken up again.
    world.Lists.LeftHandItem = {};
    world.Lists.RightHandItem = {};
    // Redrawn after both hands are emptied, so the carried pages no longer show the held items.
    screen->carriedPages()->DisplayCarriedItems();
    screen->pressTabButton(0);
    screen->ResetFocus();
}

// Sets the flag first, so from here on the sender drops every command but "RESPAWN:". Callers that
// must tell the server send "DIED:" before calling this.
void CombatController::die() {
    m_needs.state.PlayerDead = true;
    play(QStringLiteral("died.wav"));
    message(QString::fromLatin1(DiedMessage), Red);
    if (frmGame* screen = m_needs.screen.get()) {
        // Over the map, which would otherwise cover it.
        screen->cmdRespawn()->show();
        screen->cmdRespawn()->raise();
    }
}

// ---- inbound

void CombatController::onAttackResults(const QString& text) {
    const AttackResults results = parseAttackResults(commandArguments(text));
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    // A report with held items shows their powers; one without them hides the hand bars.
    if (!results.heldItems.isEmpty())
        showHeldPowers(*screen, processAllItemsHeld(results.heldItems));
    else
        hideHandBars(*screen);
    message(inflictedMessage(results), Red);
}

void CombatController::onAttacked(const QString& text) {
    const Attacked attack = parseAttacked(commandArguments(text));
    frmGame* screen = m_needs.screen.get();
    // A dead man is not hurt again: his death is told once.
    if (!screen || m_needs.state.PlayerDead)
        return;
    if (!attack.heldItems.isEmpty())
        showHeldPowers(*screen, processAllItemsHeld(attack.heldItems));
    play(QStringLiteral("Attacked.wav"));
    // The damage is passed as a negative amount, and addHealth returns the health that results.
    // With health 12 and damage 12, the result is 0, which counts as death.
    const int health = screen->vitals().addHealth(-std::int64_t{attack.damage});
    if (health > 0) {
        message(attackedMessage(attack), Red);
        return;
    }
    // Sent before die() sets PlayerDead, because the sender would drop it afterwards.
    m_needs.sender.SendCommand(QStringLiteral("DIED:"));
    die();
}

void CombatController::onFight(const QString& text) {
    message(fightMessage(parseFight(commandArguments(text))), Red);
}

void CombatController::onKilled(const QString& text) {
    const TwoNames killed = parseKilled(commandArguments(text));
    // The lists are marked even without a screen; the people column is redrawn only when the mark
    // found someone.
    const bool shown = markKilledOnPage(m_needs.world.Lists, killed.first).has_value();
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    if (shown)
        screen->peopleColumn()->DisplayUsers({});
    const QString& me = m_needs.state.CurrentUserNameUpper;
    // killed.second is the killer and killed.first the one killed. Both are compared upper-cased
    // against CurrentUserNameUpper.
    if (killed.second.toUpper() == me) {
        message(killMessage(killed.first), Red);
        QLabel* kills = screen->vitals().lblKillCount();
        // The count is read back from the label itself. Blank or non-numeric text counts as 0, so
        // it becomes 1.
        kills->setText(QString::number(kills->text().trimmed().toInt() + 1));
    } else if (killed.first.toUpper() == me) {
        // The fatal ATTACKED may have told him already.
        if (!m_needs.state.PlayerDead)
            die();
    } else {
        message(killedByMessage(killed), Red);
    }
}

void CombatController::onAlreadyDead(const QString& text) {
    message(alreadyDeadMessage(commandArguments(text)), Red);
}

void CombatController::onRespawn(const QString& text) {
    const std::optional<Respawn> respawn = parseRespawn(commandArguments(text));
    // A report that does not parse changes nothing.
    if (!respawn)
        return;
    QString name = respawn->name;
    if (respawn->nonPlayer) {
        // A non-player comes back into RoomPeople under the name and class in the report.
        reviveAI(m_needs.world.Lists.RoomPeople, name, respawn->lClass);
        if (frmGame* screen = m_needs.screen.get())
            screen->peopleColumn()->DisplayUsers({});
    } else {
        // A player is named by his connection number. Without a userName callback the name stays
        // empty, and the report is dropped below.
        name = m_needs.userName ? m_needs.userName(respawn->connection) : QString();
        // Nobody the lobby knows: nothing to take away, nobody to name.
        if (name.isEmpty())
            return;
        m_needs.lists.removePerson(name);
    }
    message(respawnedMessage(name), Red);
}

} // namespace gloomveil
