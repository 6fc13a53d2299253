/*
 * Runs the practice sweep's rules on plain numbers: steps move the bar, presses count hits, and a
 * full row pays mana that speeds the sweep.
 */
#include "PracticeSweep.h"

#include <algorithm>
#include <cmath>

namespace gloomveil {

PracticeSweep::PracticeSweep(int mana, int manaMaximum)
    : m_mana(std::max(mana, 0))
    , m_manaMaximum(std::max(manaMaximum, 0)) {}

int PracticeSweep::intervalFor(int power) {
    if (power <= 0)
        power = 1;
    // nearbyint rounds halves to even in the default rounding mode.
    const int interval = static_cast<int>(std::nearbyint(50.0 / power));
    return std::max(interval, 1);
}

void PracticeSweep::step() {
    const int size = m_mana <= SlowStepMana ? 1 : 2;
    // Bar 49 going up with a two-unit step clamps to 50 and turns down.
    m_bar = std::clamp(m_up ? m_bar + size : m_bar - size, 0, BarMaximum);
    if (m_bar >= BarMaximum)
        m_up = false;
    if (m_bar <= 0)
        m_up = true;
}

PracticeSweep::Press PracticeSweep::press() {
    if (m_bar >= HitLow && m_bar <= HitHigh) {
        ++m_hits;
        return Press::Hit;
    }
    m_hits = 0;
    return Press::Miss;
}

bool PracticeSweep::completeRow() {
    m_hits = 0;
    m_mana = std::min(m_mana + RowReward, m_manaMaximum);
    return m_mana >= m_manaMaximum;
}

} // namespace gloomveil
