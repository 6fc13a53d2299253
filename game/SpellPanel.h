#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace gloomveil {

class SlotPicture;

/// The spell lamp ledSpell: dark, lit while a charged spell waits, glowing
/// otherwise while a timed spell runs.
class SpellLamp : public QWidget {
    Q_OBJECT
public:
    enum class State { Off, Charged, Running };

    explicit SpellLamp(QWidget* parent = nullptr);

    State state() const { return m_state; }
    void setState(State state);
    bool isLit() const { return m_state != State::Off; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State m_state = State::Off;
};

/// The spell being cast, beside the spells page's slots: the selected
/// spell's box (picture, state of repair, level, name), the spell bar that
/// fills while it charges or empties while a timed spell runs, the lamp,
/// the time left and the button that cancels a timed spell. It only shows;
/// the spells' controller drives it.
class SpellPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 1500;
    static constexpr int HeightTwips = 3500;
    /// The spell bar's range while charging.
    static constexpr int BarMaximum = 10000;

    explicit SpellPanel(QWidget* parent = nullptr);

    SlotPicture* pctSpellSelected() const { return m_picture; }
    QProgressBar* prgSpellSelectedStateOfRepair() const { return m_repair; }
    QLabel* SpellSelectedLevel() const { return m_level; }
    QLabel* lblSpellSelected() const { return m_name; }
    QProgressBar* pBarSpell() const { return m_bar; }
    SpellLamp* ledSpell() const { return m_lamp; }
    QLabel* lblTimeRemain() const { return m_timeRemain; }
    QPushButton* cmdCancelSpell() const { return m_cancel; }

    /// The spell bar at 0 of BarMaximum.
    void emptyBar();
    /// The selected spell's box shown or hidden with its bar and level.
    void setSelectedBoxVisible(bool visible);

private:
    SlotPicture* m_picture = nullptr;
    QProgressBar* m_repair = nullptr;
    QLabel* m_level = nullptr;
    QLabel* m_name = nullptr;
    QProgressBar* m_bar = nullptr;
    SpellLamp* m_lamp = nullptr;
    QLabel* m_timeRemain = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace gloomveil
