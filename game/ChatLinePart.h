#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace gloomveil {

class MotionSettings;

/// The room chat line `txtMessage`, the options panel `pctOptions` with the
/// attack and peace modes, and the three chat buttons with their
/// new-message counters `lblNoMessages(0..2)`. It owns these controls and
/// reports what the player does; the module decides what goes out.
class ChatLinePart : public QObject {
    Q_OBJECT
public:
    /// Counter k belongs to button k: 0 clan, 1 party, 2 personal.
    static constexpr int Counters = 3;

    ChatLinePart(QWidget& window, const MotionSettings& motion);

    QLineEdit* txtMessage() const { return m_txtMessage; }
    QWidget* pctOptions() const { return m_pctOptions; }
    QRadioButton* optAttck() const { return m_optAttck; }
    QRadioButton* optPeace() const { return m_optPeace; }
    QPushButton* cmdCloseOptions() const { return m_cmdCloseOptions; }
    QPushButton* chatButton(int k) const { return m_buttons.at(static_cast<size_t>(k)); }
    QLabel* lblNoMessages(int k) const { return m_counters.at(static_cast<size_t>(k)); }

    /// The counter's caption and its button's colour: raised (above 0) or not.
    void showCounter(int k, int value);
    /// Ten times red and back on the clan button, events running between.
    void flashClanButton();
    /// Out of sight (top -3675) at load; no height once the window shows.
    void hideOptionsPanel();
    void collapseOptionsPanel();
    /// The close button's slide: to the top of the map, then shrinking one
    /// twip a step (at once under reduce motion) to 8 twips or less.
    void slideOptionsClosed(int mapTopTwips);

signals:
    /// Enter in the chat line, with its text as typed.
    void lineEntered(const QString& text);
    /// A mode option became selected: true attack, false peace.
    void modeChosen(bool attack);
    void chatButtonClicked(int k);
    void closeOptionsClicked();

private:
    void setButtonColour(int k, std::uint32_t bgr);

    const MotionSettings& m_motion;
    QLineEdit* m_txtMessage = nullptr;
    QWidget* m_pctOptions = nullptr;
    QRadioButton* m_optAttck = nullptr;
    QRadioButton* m_optPeace = nullptr;
    QPushButton* m_cmdCloseOptions = nullptr;
    std::array<QPushButton*, Counters> m_buttons{};
    std::array<QLabel*, Counters> m_counters{};
};

} // namespace gloomveil
