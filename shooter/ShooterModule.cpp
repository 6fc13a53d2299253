/*
 * Runs the space shooter from a HIGHSCORE command. It stores the target and its holder, shows the
 * launch dialog with a check that lists missing files, and once that is accepted opens the main
 * game window with callbacks for ship choice, instructions and game over. Each window is a modal
 * dialog on the stack of the method that opens it, and a QPointer to it tells the other methods
 * whether it is still open. At game over, a score that beats the target becomes the new record,
 * the prize is added to the host's gold label, and the record and the gold are sent to the server.
 */
#include "ShooterModule.h"

#include "ClientCore.h"
#include "CommandSender.h"
#include "Conversions.h"
#include "Dispatcher.h"
#include "HomeFolder.h"
#include "ShooterArt.h"
#include "ShooterTables.h"
#include "UserDialogs.h"
#include "frmPlaySpaceShooter.h"
#include "frmSpaceMain.h"
#include "frmSpaceShip.h"

#include <QPushButton>

#include <cmath>

namespace gloomveil::shooter {

ShooterModule::ShooterModule(Needs needs)
    : m_needs(std::move(needs)) {
    registerCommands();
}

ShooterModule::~ShooterModule() {
    // Windows still open (the program ends inside a game) go with us.
    delete m_choice.data();
    delete m_main.data();
    delete m_launch.data();
}

void ShooterModule::registerCommands() {
    // HIGHSCORE is the only command this module handles.
    m_needs.core.dispatcher().registerCommands({
        {"HIGHSCORE", handlerOf(*this, &ShooterModule::onHighScore)},
    });
}

QString ShooterModule::graphicsFolder() const {
    return m_needs.core.home().filePath(QStringLiteral("SpaceShooter/grx"));
}

void ShooterModule::onHighScore(const QString& text) {
    // Target and holder are stored even while a window is open, so the ship choice and gameOver
    // use the newest record.
    const HighScoreRecord record = parseHighScore(commandArguments(text));
    m_target = record.target;
    m_holder = record.name;
    // The shooter is open already (a second request): the new target is
    // enough, a second set of windows would nest inside the first.
    if (m_launch || m_main)
        return;
    const ShooterArt art(graphicsFolder());
    frmPlaySpaceShooter launch(
        record, art.picture(QStringLiteral("banner.png")), art.picture(QStringLiteral("logo.png")),
        [this] {
            // Run when the launch dialog asks for a check: each missing common sheet, dialog
            // picture or level 1 file becomes an error numbered 53.
            QList<frmPlaySpaceShooter::LoadError> errors;
            const ShooterArt check(graphicsFolder());
            ShooterArt pictures(graphicsFolder());
            QStringList missing = pictures.loadCommon();
            for (const char* name : {"controls.png", "banner.png", "logo.png"})
                if (check.picture(QLatin1String(name)).isNull())
                    missing << QLatin1String(name);
            // Only a file that will not open counts, since readLevelFile parses whatever it reads.
            if (!readLevelFile(m_needs.core.home().filePath(QStringLiteral("SpaceShooter/levels")), 1))
                errors.append({53, QStringLiteral("File not found: level1.ini")});
            for (const QString& name : missing)
                errors.append({53, QStringLiteral("File not found: ") + name});
            return errors;
        },
        m_needs.host.shooterOwner());
    // Set around exec, so launchWindow() is non-null exactly while the dialog runs and a second
    // HIGHSCORE meanwhile only updates the record.
    m_launch = &launch;
    const bool play = launch.exec() == QDialog::Accepted;
    m_launch = nullptr;
    if (play)
        playShooter();
}

void ShooterModule::playShooter() {
    ClientCore& core = m_needs.core;
    // The callbacks reach back into this module while main.exec() runs and use m_main, which is
    // set just below.
    frmSpaceMain main(frmSpaceMain::Services{
                          core.home().filePath(QStringLiteral("SpaceShooter/levels")),
                          graphicsFolder(), m_needs.playSound, [this] { chooseShip(); },
                          [this] { instructions(); },
                          [this](std::int32_t score) { return gameOver(score); }, m_needs.clock,
                          m_needs.seed},
                      m_needs.host.shooterOwner());
    m_main = &main;
    main.exec();
    m_main = nullptr;
    // Emptied however the game ended.
    m_needs.host.clearChatLine();
}

void ShooterModule::chooseShip() {
    if (!m_main)
        return;
    frmSpaceMain& main = *m_main;
    const ShooterArt art(graphicsFolder());
    std::array<QImage, 3> pictures;
    for (int k = 0; k < 3; ++k) {
        const ShipData& kind = shipData(shipTypeOf(k));
        pictures[static_cast<std::size_t>(k)] =
            art.picture(QStringLiteral("ship%1.png").arg(k)).copy(kind.width, 0, kind.width,
                                                                  kind.height);
    }
    frmSpaceShip choice(m_target, m_holder, pictures, &main);
    m_choice = &choice;
    const bool selected = choice.exec() == QDialog::Accepted;
    m_choice = nullptr;
    // The main window may have closed during the choice; the QPointer then reads null and main is
    // not touched.
    if (!m_main)
        return;
    // Cancelling the choice ends the game instead of starting one.
    if (!selected) {
        main.exitGame();
        return;
    }
    main.setScoreLabel(QStringLiteral("0"));
    main.StartGame(choice.shipType());
}

void ShooterModule::instructions() {
    if (!m_main)
        return;
    const ShooterArt art(graphicsFolder());
    frmSpaceHow how(art.picture(QStringLiteral("controls.png")),
                    art.picture(QStringLiteral("bonus.png")), m_main);
    how.exec();
}

// Returns the player's Play Again answer; only a score that beatsTarget changes the record.
bool ShooterModule::gameOver(std::int32_t score) {
    ClientCore& core = m_needs.core;
    const std::int32_t target = m_target;
    if (!beatsTarget(score, target))
        return core.dialogs().showMessage(
            QStringLiteral("Game Over - Your Score Was: ") + QString::number(score) +
                QStringLiteral("\nYou needed to beat: ") + QString::number(target) +
                QStringLiteral("\nPlay Again?"),
            true);
    m_target = score;
    m_holder = core.state().CurrentUserName;
    ShooterHost& host = m_needs.host;
    // The label is read as a number and rounded before the prize is added, so "250.4" becomes 250
    // plus RecordPrize.
    const double gold = std::nearbyint(ToDouble(host.goldLabel())) + RecordPrize;
    host.setGoldLabel(QString::number(static_cast<qint64>(gold)));
    // The record goes first, then the bank with the gold label that now includes the prize.
    core.sender().SendCommand(QStringLiteral("NEWHIGHSCORE:") + core.state().CurrentUserName +
                              QLatin1Char('~') + QString::number(score));
    core.sender().SendCommand(QStringLiteral("BANK:") + host.bankGoldLabel() + QLatin1Char('~') +
                              host.goldLabel());
    return core.dialogs().showMessage(
        QStringLiteral("Congratulations, you have set a new High Score\n"
                       "You have won 1000 Gold and set the new target.\nPlay Again?"),
        true);
}

} // namespace gloomveil::shooter
