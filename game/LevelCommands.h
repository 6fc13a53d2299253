#pragma once

#include "GameScreenLink.h"

#include <QString>

#include <functional>

namespace gloomveil {

class CommandSender;
class frmClientMain;
struct SessionState;

/// The player's levels: LUP (a level gained, one more point to spend),
/// PLAYER-LEVELS (his numbers as the server holds them, on entering the
/// game), and the statistic points window behind the game screen's Stats
/// button, which sends one STAT: command per point spent.
class LevelCommands {
public:
    struct Needs {
        SessionState& state;
        CommandSender& sender;
        const LoadedScreen& screen;
        frmClientMain& lobby;
        std::function<void(const QString&)> playSound; // never throws
    };

    explicit LevelCommands(Needs needs);

    void onLevelUp(const QString& text);
    void onPlayerLevels(const QString& text);

    /// cmdStats: the distribution window, modal, over the game screen.
    void openStats();

private:
    void spend(int row, const QString& value);

    Needs m_needs;
};

} // namespace gloomveil
