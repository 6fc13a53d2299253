#pragma once

#include "PracticeClock.h"
#include "PracticeSweep.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace gloomveil {

/// One of the practice window's hit lamps: a round light, green when on,
/// dark red when off.
class PracticeLamp : public QWidget {
    Q_OBJECT
public:
    static constexpr std::uint32_t OnColour = 65280; // 0x00BBGGRR
    static constexpr std::uint32_t OffColour = 192;

    explicit PracticeLamp(QWidget* parent = nullptr);
    bool isOn() const { return m_on; }
    void setOn(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_on = false;
};

/// The spell practice window: a bar sweeps up and down, the player stops it
/// with Cast, a stop at 9 to 11 is a hit, five hits in a row light five
/// lamps and add 5 to the game screen's mana. It only changes that bar;
/// nothing goes to the server. Its clock runs while the window is open and
/// stops when it closes.
class frmPractice : public QDialog {
    Q_OBJECT
public:
    struct Needs {
        int mana = 0;        // the game screen's mana as the window opens
        int manaMaximum = 1; // and its maximum
        /// Gives the game screen's mana bar the practised value.
        std::function<void(int)> setGameMana;
        std::function<void(const QString&)> playSound; // never throws
        std::unique_ptr<PracticeClock> clock;          // null: a real timer
    };

    static constexpr int WidthTwips = 5000;
    static constexpr int HeightTwips = 2800;
    static constexpr int DesignIntervalMs = 10;

    explicit frmPractice(Needs needs, QWidget* parent = nullptr);
    ~frmPractice() override;

    QLabel* lblTitle() const { return m_lblTitle; }
    QProgressBar* prgSpell() const { return m_prgSpell; }
    QProgressBar* pBarSkill() const { return m_pBarSkill; }
    /// LedDisplay(1) to LedDisplay(5).
    PracticeLamp* LedDisplay(int k) const { return m_lamps.at(static_cast<size_t>(k - 1)); }
    QPushButton* cmdStopSpell() const { return m_cmdStopSpell; }
    QPushButton* cmdQuitPractice() const { return m_cmdQuitPractice; }
    PracticeClock& Timer1() { return *m_clock; }
    const PracticeSweep& sweep() const { return m_sweep; }

    /// The sweep set going at the practising mana's speed.
    void startSweep();
    /// The interval of Timer1 from a power.
    void SetSpeed(int iCurrentPower);
    /// One sweep step (Timer1's tick).
    void movePBar();
    /// The player's press on Cast.
    void SpellActivate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void hideEvent(QHideEvent* event) override;

private:
    void IncreaseSpellPower();
    void showLamps(int lit);
    void play(const QString& sound);

    Needs m_needs;
    std::unique_ptr<PracticeClock> m_clock;
    PracticeSweep m_sweep;
    QLabel* m_lblTitle = nullptr;
    QProgressBar* m_prgSpell = nullptr;
    QProgressBar* m_pBarSkill = nullptr;
    std::array<PracticeLamp*, PracticeSweep::FullRow> m_lamps{};
    QPushButton* m_cmdStopSpell = nullptr;
    QPushButton* m_cmdQuitPractice = nullptr;
    bool m_closed = false;
};

} // namespace gloomveil
