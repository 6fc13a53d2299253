#pragma once

#include <QTimer>
#include <QWidget>

namespace gloomveil {

/// The lobby's connection lamp (`LED1`): a state code and two switches.
/// Code 1 connecting/lobby (amber), 255 failed (red), 2 disconnected (grey),
/// 0 in the game (green). The second switch lights the lamp; the first makes
/// it pulse, as it does while a login is under way.
class StatusLamp : public QWidget {
    Q_OBJECT
public:
    explicit StatusLamp(QWidget* parent = nullptr);

    int code() const { return m_code; }
    bool firstSwitch() const { return m_first; }
    bool secondSwitch() const { return m_second; }

    void setCode(int code);
    void setFirstSwitch(bool on);
    void setSecondSwitch(bool on);

    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor lampColour() const;

    int m_code = 2;
    bool m_first = false;
    bool m_second = false;
    bool m_pulseBright = true;
    QTimer m_pulse;
};

} // namespace gloomveil
