/*
 * Builds and fills the player-information dialog, a fixed-size window laid out in twips whose
 * caption and value labels come in pairs (InfoLine) made by addLine, so each pair can be hidden or
 * moved as one. The constructor lays out the lines first, then the close button and background,
 * and only at the end places "(mins)", because it depends on the total-time value's final geometry
 * from setupLines. fill writes one person's details and then applyLayout either hides the
 * player-only lines and lifts kills, respawns and health, or restores them to their design tops.
 */
#include "frmPlayerInfo.h"

#include "ClickableLabel.h"
#include "GameStyle.h"
#include "PlayerDetails.h"
#include "Twips.h"
#include "WidgetPlacement.h"
#include "frmClassDesc.h"

#include <QLabel>
#include <QPushButton>

namespace gloomveil {

namespace {

// Captions start at CaptionLeft and values at ValueLeft: 300 + 1950 ends a caption at 2250,
// leaving 30 twips before each value at 2280.
constexpr int CaptionLeft = 300;
constexpr int CaptionWidth = 1950;
constexpr int ValueLeft = 2280;
constexpr int ValueWidth = 2400;
constexpr int TotalTimeWidth = 900;
// Each line is 300 twips high, while the line tops step by 360 (810, 1170, 1530 and so on),
// leaving a 60-twip gap.
constexpr int LineHeight = 300;
// The space between the right edge of the total-time value and "(mins)".
constexpr int MinsGapTwips = 50;

// Value labels get the bright bold rule through the role property that addLine sets on each of
// them.
QString infoStyle() {
    return style::buttonRules() +
           style::themed(QStringLiteral(
               "QLabel { color: @caption; font-size: 9pt; }"
               "QLabel[role=\"value\"] { color: @bright; font-weight: bold; }"
               "QLabel#lblPlayerName { color: @title; font-family: serif; font-size: 16pt;"
               " font-weight: bold; }"
               "QLabel#lblClassDescShow { color: @title; text-decoration: underline; }"
               "QLabel#pctLargePlayer { background: @veil; border: 1px solid @edge; }"));
}

} // namespace

frmPlayerInfo::frmPlayerInfo(const ResourcePictureLoader& pictures, QWidget* parent)
    : BackgroundDialog(parent)
    , m_pictures(pictures) {
    setObjectName(QStringLiteral("frmPlayerInfo"));
    setWindowTitle(QStringLiteral("Player Information"));
    setFixedSize(twipsToPixels(WidthTwips, HeightTwips));
    setStyleSheet(infoStyle());

    m_lblPlayerName = makeLabel(QStringLiteral("lblPlayerName"), QString(), this);
    placeTwips(m_lblPlayerName, CaptionLeft, 200, 6300, 480);

    // No path of the game fills the large portrait; it keeps its frame.
    QLabel* portrait = makeLabel(QStringLiteral("pctLargePlayer"), QString(), this);
    placeTwips(portrait, 4860, 810, 1740, 2400);

    setupLines();

    m_cmdClose = new QPushButton(QStringLiteral("Close player information window"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    placeTwips(m_cmdClose, CaptionLeft, 5250, 6300, 420);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    loadBackground(m_pictures, QStringLiteral("NewUserBackground"));

    // "(mins)" follows the total time's design width, as it stands now.
    const QRect total = m_totalTime.value->geometry();
    // For example, the total time sits at 2280 with width 900, so its right edge is at 3180 twips
    // and "(mins)" moves to 3230, on the same top as the value.
    m_lblMins->move(twipsToPixels(pixelsToTwips(total.x() + total.width()) + MinsGapTwips),
                    total.y());
}

void frmPlayerInfo::setupLines() {
    m_lblClassDescShow = new ClickableLabel(QStringLiteral("Class:"), this);
    m_lblClassDescShow->setObjectName(QStringLiteral("lblClassDescShow"));
    m_lblClassDescShow->setTextFormat(Qt::PlainText);
    m_lblClassDescShow->setCursor(Qt::PointingHandCursor);
    connect(m_lblClassDescShow, &ClickableLabel::clicked, this,
            &frmPlayerInfo::showClassDescription);
    // The class caption is the clickable one: a click opens the description of whatever class text
    // the value holds.
    m_class = addLine(m_lblClassDescShow, QStringLiteral("lblClassDesc"), 810);

    QLabel* showRace = makeLabel(QStringLiteral("lblShowRace"), QStringLiteral("Race:"), this);
    showRace->setToolTip(QStringLiteral("Click for Race description"));
    m_race = addLine(showRace, QStringLiteral("lblRaceDesc"), 1170);

    // Every remaining line has a plain caption label, so one helper builds caption and value
    // together.
    auto line = [this](const QString& captionName, const QString& caption, const QString& valueName,
                       int top) {
        return addLine(makeLabel(captionName, caption, this), valueName, top);
    };
    m_level = line(QStringLiteral("lblLevelCaption"), QStringLiteral("Level:"),
                   QStringLiteral("lblLevelDesc"), 1530);
    m_leftHand = line(QStringLiteral("lblLeftHandCaption"), QStringLiteral("Left Hand:"),
                      QStringLiteral("lblLeftHand"), 1890);
    m_rightHand = line(QStringLiteral("lblRightHandCaption"), QStringLiteral("Right Hand:"),
                       QStringLiteral("lblRightHand"), 2250);
    m_gold = line(QStringLiteral("lblGoldCaption"), QStringLiteral("Gold Carried:"),
                  QStringLiteral("lblGoldDesc"), 2610);
    m_timesPlayed =
        line(QStringLiteral("lblTimesPlayedCaption"), QStringLiteral("No Of Times Played:"),
             QStringLiteral("lblNoOfTimesPLayed"), 2970);
    m_totalTime = line(QStringLiteral("lblTotalTimeCaption"), QStringLiteral("Total Time Played:"),
                       QStringLiteral("lblTotalTime"), 3330);
    m_playerMode = line(QStringLiteral("lblPlayerModeCaption"), QStringLiteral("Player Mode"),
                        QStringLiteral("lblPlayerMode"), 3690);
    m_kills = line(QStringLiteral("lblKillsCaption"), QStringLiteral("Kills:"),
                   QStringLiteral("lblKillsDesc"), 4050);
    m_respawns = line(QStringLiteral("lblRespawnsCaption"), QStringLiteral("ReSpawns:"),
                      QStringLiteral("lblRespawnsDesc"), 4410);
    m_health = line(QStringLiteral("lblHealthCaption"), QStringLiteral("Health:"),
                    QStringLiteral("lblHealthDesc"), 4770);

    // Nothing fills the mode line; it keeps its design caption.
    m_playerMode.value->setText(QStringLiteral("Peace"));
    // The total-time value is narrowed from ValueWidth 2400 to 900, after addLine placed it, so
    // that "(mins)" fits beside it.
    placeTwips(m_totalTime.value, ValueLeft, 3330, TotalTimeWidth, LineHeight);
    m_lblMins = makeLabel(QStringLiteral("lblMins"), QStringLiteral("(mins)"), this);
    // This spot is provisional; the constructor moves the label once the total-time value is
    // placed.
    placeTwips(m_lblMins, ValueLeft, 3330, 700, LineHeight);
}

// The design top is kept in the InfoLine so that applyLayout can move the line back after a
// not-a-player layout.
frmPlayerInfo::InfoLine frmPlayerInfo::addLine(QLabel* caption, const QString& valueName,
                                               int topTwips) {
    placeTwips(caption, CaptionLeft, topTwips, CaptionWidth, LineHeight);
    QLabel* value = makeLabel(valueName, QString(), this);
    value->setProperty("role", QStringLiteral("value"));
    placeTwips(value, ValueLeft, topTwips, ValueWidth, LineHeight);
    return {caption, value, topTwips};
}

void frmPlayerInfo::fill(const PersonInfo& person) {
    m_lblPlayerName->setText(person.name);
    m_class.value->setText(person.className);
    m_race.value->setText(person.race);
    m_leftHand.value->setText(person.leftHand);
    m_rightHand.value->setText(person.rightHand);
    m_gold.value->setText(QString::number(person.gold));
    m_timesPlayed.value->setText(QString::number(person.timesPlayed));
    m_totalTime.value->setText(QString::number(person.totalMinutes));
    m_kills.value->setText(QString::number(person.kills));
    m_respawns.value->setText(QString::number(person.respawns));
    m_health.value->setText(QString::number(person.health));
    m_level.value->setText(person.level);
    // The layout is applied on every fill, so a reused window follows its latest person.
    applyLayout(person.notAPlayer);
}

void frmPlayerInfo::applyLayout(bool notAPlayer) {
    // Both ways, so that a window filled again shows the layout of its
    // latest person.
    for (const InfoLine* line :
         {&m_leftHand, &m_rightHand, &m_gold, &m_timesPlayed, &m_totalTime, &m_playerMode})
        setLineVisible(*line, !notAPlayer);
    m_lblMins->setVisible(!notAPlayer);
    // For a non-player, kills moves from 4050 to 1890, the first slot below level (1530 + 360),
    // with respawns at 2250 and health at 2610 after it, closing the gap left by the hidden lines.
    moveLine(m_kills, notAPlayer ? KillsTopNotAPlayer : m_kills.designTopTwips);
    moveLine(m_respawns, notAPlayer ? RespawnsTopNotAPlayer : m_respawns.designTopTwips);
    moveLine(m_health, notAPlayer ? HealthTopNotAPlayer : m_health.designTopTwips);
}

void frmPlayerInfo::setLineVisible(const InfoLine& line, bool visible) {
    line.caption->setVisible(visible);
    line.value->setVisible(visible);
}

void frmPlayerInfo::moveLine(const InfoLine& line, int topTwips) {
    // Only the vertical position changes; each label keeps the x that addLine gave it.
    line.caption->move(line.caption->x(), twipsToPixels(topTwips));
    line.value->move(line.value->x(), twipsToPixels(topTwips));
}

// Worked in twips: a frame at x 0 that is 12000 wide, with this window about 6900 wide, gives left
// = 6000 - 3450 = 2550; the frame geometry includes the window's decorations.
void frmPlayerInfo::centreOn(const QRect& frame) {
    const QRect target = rectInTwips(frame);
    const QRect own = rectInTwips(frameGeometry());
    const int left = target.x() + target.width() / 2 - own.width() / 2;
    const int top = target.y() + target.height() / 2 - own.height() / 2;
    move(twipsToPixels(left), twipsToPixels(top));
}

void frmPlayerInfo::showClassDescription() {
    // The description dialog lives on the stack and exec blocks until it closes, so it is modal
    // over this window.
    frmClassDesc description(m_pictures, this);
    description.showDescriptionOf(m_class.value->text());
    description.exec();
}

} // namespace gloomveil
