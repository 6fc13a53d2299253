#pragma once

#include "GameScreenLink.h"

#include <QString>

namespace gloomveil {

class CommandSender;
struct SessionState;

/// The commands that change the player's vitals and counters: HEALTH, MANA,
/// HUNGER, E-POINTS, EXP, KILLSTATS, ITEMINFO; and the mana the refill
/// reports. The bars live on the game screen: without it only the
/// experience total changes.
class VitalCommands {
public:
    VitalCommands(SessionState& state, CommandSender& sender, const LoadedScreen& screen);

    void onHealth(const QString& text);
    void onMana(const QString& text);
    void onHunger(const QString& text);
    void onEPoints(const QString& text);
    void onExp(const QString& text);
    void onKillStats(const QString& text);
    void onItemInfo(const QString& text);

    /// Every second mana refill: "MANAUPDATE:" and the bar's value.
    void reportMana(int value);

private:
    void receive(const QString& text, const char* what, int (*add)(frmGame&, std::int64_t));

    SessionState& m_state;
    CommandSender& m_sender;
    const LoadedScreen& m_screen;
};

} // namespace gloomveil
