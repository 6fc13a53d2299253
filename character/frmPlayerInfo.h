#pragma once

#include "BackgroundDialog.h"

#include <QList>

class QLabel;
class QPushButton;

namespace gloomveil {

class ClickableLabel;
struct PersonInfo;

/// The player-information window that THISIS fills: one person's class,
/// race, level, hands, gold, play time, mode, kills, respawns and health.
/// Its owner creates it, fills it, centres it and shows it modally; Close
/// ends the modal run.
class frmPlayerInfo : public BackgroundDialog {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 6900;
    static constexpr int HeightTwips = 5850;
    /// Tops of the kills, respawns and health lines for a person who is not
    /// a player, whose other lines are hidden.
    static constexpr int KillsTopNotAPlayer = 1890;
    static constexpr int RespawnsTopNotAPlayer = 2250;
    static constexpr int HealthTopNotAPlayer = 2610;

    explicit frmPlayerInfo(const ResourcePictureLoader& pictures = {}, QWidget* parent = nullptr);

    /// Shows the person's details; a person who is not a player shows only
    /// name, class, race, level, kills, respawns and health.
    void fill(const PersonInfo& person);
    /// Places the window's centre on the centre of that frame (pixels).
    void centreOn(const QRect& frame);
    /// Opens the description of the class shown (modal over this window).
    void showClassDescription();

private:
    /// A caption and the value beside it, moved and hidden together.
    struct InfoLine {
        QLabel* caption = nullptr;
        QLabel* value = nullptr;
        int designTopTwips = 0;
    };

    void setupLines();
    InfoLine addLine(QLabel* caption, const QString& valueName, int topTwips);
    void applyLayout(bool notAPlayer);
    static void setLineVisible(const InfoLine& line, bool visible);
    static void moveLine(const InfoLine& line, int topTwips);

    ResourcePictureLoader m_pictures;
    QLabel* m_lblPlayerName = nullptr;
    ClickableLabel* m_lblClassDescShow = nullptr;
    QLabel* m_lblMins = nullptr;
    QPushButton* m_cmdClose = nullptr;
    InfoLine m_class, m_race, m_level, m_leftHand, m_rightHand, m_gold, m_timesPlayed, m_totalTime,
        m_playerMode, m_kills, m_respawns, m_health;
};

} // namespace gloomveil
