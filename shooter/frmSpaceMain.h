#pragma once

#include "ShooterArt.h"
#include "ShooterEngine.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace gloomveil::shooter {

class ShieldPanel;
class ShotsPanel;

/// The play field `picField`: shows the back buffer, copied whole once a
/// tick, so it never shows a half-drawn frame.
class FieldView : public QWidget {
    Q_OBJECT
public:
    FieldView(const QImage& buffer, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& m_buffer;
};

/// "Skyrend": the shooter's window. The engine plays the rules; the window
/// keeps the keys held, runs the 20 ms game timer, draws each tick's frame
/// on the back buffer and shows the panel.
class frmSpaceMain : public QDialog {
    Q_OBJECT
public:
    struct Services {
        QString levelsFolder;
        QString graphicsFolder;
        std::function<void(const QString&)> playSound;
        /// The ship choice (cmdPlay, and Yes to "Play Again?").
        std::function<void()> chooseShip;
        /// The instructions window.
        std::function<void()> instructions;
        /// The game is over with this score: true to play again.
        std::function<bool(std::int32_t score)> gameOver;
        /// Tests hand in their own clock and seed; else the steady clock
        /// and a seed from it.
        std::function<std::int64_t()> clock;
        std::optional<std::uint64_t> seed;
    };

    explicit frmSpaceMain(Services services, QWidget* parent = nullptr);
    ~frmSpaceMain() override;

    /// Pictures that could not be loaded (empty when all were there).
    const QStringList& missingPictures() const { return m_missing; }

    /// A new game with the ship (the caller has set the score to 0).
    void StartGame(ShipType type);
    /// cmdExit: the window closes.
    void exitGame();
    void setScoreLabel(const QString& text);

    ShooterEngine& engine() { return m_engine; }
    bool isGameTimerActive() const { return m_tmrGame.isActive(); }
    bool isTyping() const { return m_typer.isActive(); }
    const QImage& backBuffer() const { return m_buffer; }
    /// One tick now, as the timer runs it.
    void tick();

    QPushButton* cmdPlay() const { return m_cmdPlay; }
    QPushButton* cmdPause() const { return m_cmdPause; }
    QPushButton* cmdInstructions() const { return m_cmdInstructions; }
    QPushButton* cmdExit() const { return m_cmdExit; }
    QLabel* lblShields() const { return m_lblShields; }
    QLabel* lblHull() const { return m_lblHull; }
    QLabel* lblScore() const { return m_lblScore; }
    QLabel* lblLevel() const { return m_lblLevel; }
    ShieldPanel* shieldPanel() const { return m_shieldPanel; }
    ShotsPanel* shotsPanel() const { return m_shotsPanel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void paintGround(QPixmap& target) const;
    void play();
    void togglePause();
    void stopTimers();
    /// The level's pictures, then its start message typed into the field
    /// with the game stopped; the game goes on when it is typed.
    void beginLevel();
    void typeNextCharacter();
    void refreshPanel();
    void showShipFrame();
    /// The game is over: won (no next level) or the ship destroyed.
    void endGame(bool won);
    void playSound(const char* name);
    bool setKey(int key, bool down);

    Services m_services;
    /// The game's time unless the services bring a clock: it only runs
    /// forward, whatever happens to the wall clock.
    QElapsedTimer m_clock;
    std::unique_ptr<RandomSource> m_random;
    ShooterEngine m_engine;
    ShooterArt m_art;
    QImage m_buffer;
    QImage m_ground;
    QPixmap m_groundPixmap;
    int m_shownShipFrame = -1;
    QStringList m_missing;
    HeldKeys m_keys;
    QTimer m_tmrGame;
    QTimer m_typer;
    QList<TypedCharacter> m_typing;
    qsizetype m_typed = 0;
    std::optional<std::uint32_t> m_percentColour;

    FieldView* m_field = nullptr;
    ShieldPanel* m_shieldPanel = nullptr;
    ShotsPanel* m_shotsPanel = nullptr;
    QLabel* m_lblShields = nullptr;
    QLabel* m_lblHull = nullptr;
    QLabel* m_lblScore = nullptr;
    QLabel* m_lblLevel = nullptr;
    QPushButton* m_cmdPlay = nullptr;
    QPushButton* m_cmdPause = nullptr;
    QPushButton* m_cmdInstructions = nullptr;
    QPushButton* m_cmdExit = nullptr;
};

} // namespace gloomveil::shooter
