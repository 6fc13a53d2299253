#pragma once

#include "StatisticsRoll.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

namespace gloomveil {

class ClickableLabel;
class UserDialogs;

/// The character half of the sign-up window: the seven class buttons, the
/// six race boxes, the class title and text, the dice and the statistics.
/// Its controls live in two frames of the host window.
class CharacterPanel : public QObject {
    Q_OBJECT
public:
    struct Services {
        UserDialogs& dialogs;
        std::function<void(const QString&)> playSound; // never throws
        UnitRandom random;
        std::function<bool()> playerDetailsMode; // nothing re-rolls while true
        QPixmap dice;
    };

    /// classArea holds the class buttons, characterArea the rest (pixels
    /// in the host).
    CharacterPanel(Services services, QWidget* host, const QRect& classArea,
                   const QRect& characterArea);

    /// Pressing `cmdClassSelect(index)`: Human ticked, the class shown, its
    /// races offered, a roll.
    void selectClass(int index);
    void SetRaceOptions(int index);
    /// True when a visible race box is ticked; the first such gives
    /// SelectedRace.
    bool CheckValidRace();
    const QString& SelectedRace() const { return m_selectedRace; }
    /// Rolls for a race key and shows the values (plays the dice sound).
    void GenerateStats(const QString& sRace);

    /// Clicking `chkRace(index)` (after the box has changed).
    void raceClicked(int index);
    /// Clicking the dice: a roll for each ticked box, in order.
    void rollDice();

    /// Player Details: the class buttons and race boxes hidden.
    void hideChoices();
    /// Player Details: the player's own race shown ticked and locked.
    void showLockedRace(int raceIndex);
    /// Player Details: the player's own class title and, when it names one
    /// of the seven, its text.
    void showOwnClass(const QString& title);

    QString classTitle() const;
    /// The statistics as shown, indexed by Statistic.
    std::array<QString, StatisticCount> statisticTexts() const;
    void setStatisticTexts(const std::array<QString, StatisticCount>& texts);

    QPushButton* cmdClassSelect(int i) const { return m_classButtons.value(i); }
    QCheckBox* chkRace(int i) const { return m_raceBoxes.value(i); }
    QLabel* lblRace(int i) const { return m_raceLabels.value(i); }
    QLabel* lblCharMain() const { return m_lblCharMain; }
    QTextEdit* rtbCharText() const { return m_rtbCharText; }
    ClickableLabel* imgDice() const { return m_imgDice; }
    QLabel* statisticLabel(Statistic which) const {
        return m_statLabels[static_cast<size_t>(which)];
    }

private:
    void setupClasses(QWidget* host, const QRect& area);
    void setupCharacter(QWidget* host, const QRect& area);
    void showDescription(const QString& text);
    void showStatistics(const StatisticValues& values);
    bool detailsMode() const;

    Services m_services;
    QFrame* m_classFrame = nullptr;
    QList<QPushButton*> m_classButtons;
    QList<QCheckBox*> m_raceBoxes;
    QList<QLabel*> m_raceLabels;
    QLabel* m_lblCharMain = nullptr;
    QTextEdit* m_rtbCharText = nullptr;
    ClickableLabel* m_imgDice = nullptr;
    std::array<QLabel*, StatisticCount> m_statLabels{};
    QString m_selectedRace;
    bool m_raceClickBusy = false;
};

} // namespace gloomveil
