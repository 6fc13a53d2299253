#pragma once

namespace gloomveil {

/// The spell practice game without its window: a bar sweeps 0..50 and back,
/// a press at 9..11 is a hit, five hits in a row add 5 to the practising
/// mana, and the more mana, the faster the sweep.
class PracticeSweep {
public:
    static constexpr int BarMaximum = 50;
    static constexpr int BarAtOpening = 12;
    static constexpr int HitLow = 9;
    static constexpr int HitHigh = 11;
    static constexpr int FullRow = 5;
    static constexpr int RowReward = 5;
    /// Up to this mana the bar moves one unit a tick, above it two.
    static constexpr int SlowStepMana = 75;

    /// The practice starts with the game screen's mana and its maximum.
    PracticeSweep(int mana, int manaMaximum);

    /// Milliseconds between two sweep steps at a power: 50 / power, halves
    /// to even, a power of 0 taken as 1, never below 1 ms.
    static int intervalFor(int power);
    int intervalMs() const { return intervalFor(m_mana); }

    /// One sweep step, reversing at either end. A step that would pass an
    /// end stops at it, so the sweep never sticks short of an end.
    void step();

    enum class Press { Miss, Hit };
    /// The player's press at the bar's present value; a miss puts the row
    /// back to 0.
    Press press();
    /// True once a press has made a full row; `completeRow` pays it out.
    bool rowComplete() const { return m_hits >= FullRow; }
    /// The row's reward: the row starts again and the mana rises by 5, up to
    /// its maximum. True when the mana is then full.
    bool completeRow();
    /// After every press the bar starts again from 0, going the same way.
    void restartBar() { m_bar = 0; }

    int bar() const { return m_bar; }
    bool goingUp() const { return m_up; }
    int hits() const { return m_hits; }
    int mana() const { return m_mana; }
    int manaMaximum() const { return m_manaMaximum; }

private:
    int m_mana;
    int m_manaMaximum;
    int m_bar = BarAtOpening;
    bool m_up = true;
    int m_hits = 0;
};

} // namespace gloomveil
