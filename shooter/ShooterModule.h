#pragma once

#include "HighScoreRecord.h"
#include "ShooterHost.h"
#include "frmPlaySpaceShooter.h"
#include "frmSpaceMain.h"
#include "frmSpaceShip.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace gloomveil {
class ClientCore;
}

namespace gloomveil::shooter {

/// The space shooter: HIGHSCORE opens "Play for Gold" with the record; from
/// there the shooter's window, the ship choice and the instructions; at the
/// end of a game the record and its prize.
class ShooterModule {
public:
    struct Needs {
        ClientCore& core;
        ShooterHost& host;
        std::function<void(const QString&)> playSound; // never throws
        /// Tests may hand in the game's clock and seed.
        std::function<std::int64_t()> clock = {};
        std::optional<std::uint64_t> seed = {};
    };

    explicit ShooterModule(Needs needs);
    ~ShooterModule();

    /// HIGHSCORE: score "~" name "~" date.
    void onHighScore(const QString& text);

    std::int32_t HighScoreTarget() const { return m_target; }

    /// The windows while they are open (null otherwise).
    frmPlaySpaceShooter* launchWindow() const { return m_launch; }
    frmSpaceMain* mainWindow() const { return m_main; }
    frmSpaceShip* shipChoice() const { return m_choice; }

private:
    void registerCommands();
    void playShooter();
    void chooseShip();
    void instructions();
    /// The end of a game: a new record wins the prize and is reported.
    /// True when the player wants another game.
    bool gameOver(std::int32_t score);
    QString graphicsFolder() const;

    Needs m_needs;
    std::int32_t m_target = 0;
    QString m_holder;
    QPointer<frmPlaySpaceShooter> m_launch;
    QPointer<frmSpaceMain> m_main;
    QPointer<frmSpaceShip> m_choice;
};

} // namespace gloomveil::shooter
