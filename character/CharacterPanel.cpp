/*
 * Builds the character window's class buttons, race check boxes, statistic labels and dice inside
 * two frames on a host widget, and drives the choice between them. Picking a class ticks the human
 * race if needed, shows the class text, shows only the races the class offers and rerolls. Ticking
 * a race unticks the others and rerolls, and the dice rolls statistics for each ticked race. In
 * player-details mode, race clicks and rolling do nothing, and hideChoices, showLockedRace and
 * showOwnClass present a fixed character instead.
 */
#include "CharacterPanel.h"

#include "CharacterRaces.h"
#include "ClassDescriptions.h"
#include "ClickableLabel.h"
#include "LineBreaks.h"
#include "Twips.h"
#include "UserDialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace gloomveil {

namespace {

// Pairs a statistic with its caption and the object name of its value label; the table is walked
// by position, while the label array is indexed by the statistic itself.
struct StatisticName {
    Statistic which;
    const char* caption;
    const char* label;
};

// Shown in two columns, in the order the window lists them.
constexpr std::array<StatisticName, StatisticCount> statisticNames{{
    {Statistic::Strength, "Strength", "lblStatStrength"},
    {Statistic::Dexterity, "Dexterity", "lbStatDexterity"},
    {Statistic::Constitution, "Constitution", "lblStatConstitution"},
    {Statistic::Intelligence, "Intelligence", "lblStatIntelligence"},
    {Statistic::Wisdom, "Wisdom", "lblStatWisdom"},
    {Statistic::Charm, "Charm", "lblStatCharm"},
}};

// Parented to the host, so Qt deletes the frame with it.
QFrame* makeFrame(QWidget* host, const char* name, const QRect& area) {
    auto* frame = new QFrame(host);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(area);
    return frame;
}

} // namespace

CharacterPanel::CharacterPanel(Services services, QWidget* host, const QRect& classArea,
                               const QRect& characterArea)
    : QObject(host)
    , m_services(std::move(services)) {
    // selectClass reaches widgets in both frames, so both must exist before any click arrives.
    setupClasses(host, classArea);
    setupCharacter(host, characterArea);
}

void CharacterPanel::setupClasses(QWidget* host, const QRect& area) {
    m_classFrame = makeFrame(host, "fraClasses", area);
    // Buttons share the height evenly, for example 300 pixels over 10 classes gives 30 each, drawn
    // 27 high for a 3-pixel gap; integer division drops any remainder.
    const int height = area.height() / CharacterClassCount;
    for (int i = 0; i < CharacterClassCount; ++i) {
        auto* button = new QPushButton(className(i), m_classFrame);
        button->setObjectName(QStringLiteral("cmdClassSelect(%1)").arg(i));
        button->setGeometry(0, i * height, area.width(), height - 3);
        // The chosen class stays pressed, so it looks unlike the others.
        button->setCheckable(true);
        // Exclusive within the class frame, so pressing one releases the previously chosen class.
        button->setAutoExclusive(true);
        connect(button, &QPushButton::clicked, this, [this, i] { selectClass(i); });
        m_classButtons.append(button);
    }
}

void CharacterPanel::setupCharacter(QWidget* host, const QRect& area) {
    QFrame* frame = makeFrame(host, "fraCharacter", area);
    const int width = area.width();

    m_lblCharMain = new QLabel(frame);
    m_lblCharMain->setObjectName(QStringLiteral("lblCharMain"));
    m_lblCharMain->setTextFormat(Qt::PlainText);
    m_lblCharMain->setAlignment(Qt::AlignCenter);
    m_lblCharMain->setGeometry(0, 0, width, 30);

    m_rtbCharText = new QTextEdit(frame);
    m_rtbCharText->setObjectName(QStringLiteral("rtbCharText"));
    m_rtbCharText->setAccessibleName(QStringLiteral("Description"));
    m_rtbCharText->setReadOnly(true);
    m_rtbCharText->setAcceptRichText(false);
    m_rtbCharText->setGeometry(0, 34, width, 146);

    const int columnWidth = width / 2;
    for (int i = 0; i < RaceCount; ++i) {
        // Races fill two columns row by row: race 3 goes to column 1, row 1, at x = columnWidth +
        // 8 and y = 212.
        const int x = (i % 2) * columnWidth + 8;
        const int y = 188 + (i / 2) * 24;
        auto* box = new QCheckBox(frame);
        box->setObjectName(QStringLiteral("chkRace(%1)").arg(i));
        box->setGeometry(x, y, 20, 20);
        connect(box, &QCheckBox::clicked, this, [this, i] { raceClicked(i); });
        auto* label = new QLabel(raceLabel(i), frame);
        label->setObjectName(QStringLiteral("lblRace(%1)").arg(i));
        label->setGeometry(x + 24, y, columnWidth - 36, 20);
        box->setAccessibleName(raceLabel(i));
        m_raceBoxes.append(box);
        m_raceLabels.append(label);
    }

    for (int i = 0; i < StatisticCount; ++i) {
        const StatisticName& name = statisticNames[static_cast<size_t>(i)];
        // Statistics use a fixed 128-pixel column starting at y 268; for example, index 5 lands at
        // x 136, y 312.
        const int x = (i % 2) * 128 + 8;
        const int y = 268 + (i / 2) * 22;
        auto* caption = new QLabel(QString::fromLatin1(name.caption), frame);
        caption->setObjectName(QStringLiteral("lblStatCaption(%1)").arg(i));
        caption->setProperty("class", QStringLiteral("stat"));
        caption->setGeometry(x, y, 88, 20);
        auto* value = new QLabel(frame);
        value->setObjectName(QString::fromLatin1(name.label));
        value->setProperty("class", QStringLiteral("statValue"));
        value->setGeometry(x + 88, y, 32, 20);
        // Stored by the statistic's value, not its table position, so statisticTexts and
        // showStatistics read them in statistic order.
        m_statLabels[static_cast<size_t>(name.which)] = value;
    }

    m_imgDice = new ClickableLabel(frame);
    m_imgDice->setObjectName(QStringLiteral("imgDice"));
    m_imgDice->setToolTip(QStringLiteral("Click to roll for stats"));
    m_imgDice->setAccessibleName(QStringLiteral("Roll for stats"));
    m_imgDice->setPixmap(m_services.dice);
    m_imgDice->setScaledContents(true);
    m_imgDice->setCursor(Qt::PointingHandCursor);
    m_imgDice->setGeometry(width - 56, 270, 48, 48);
    connect(m_imgDice, &ClickableLabel::clicked, this, &CharacterPanel::rollDice);
}

bool CharacterPanel::detailsMode() const {
    // An unset callback counts as creation mode.
    return m_services.playerDetailsMode && m_services.playerDetailsMode();
}

void CharacterPanel::selectClass(int index) {
    // A class choice forces the human race on when it is off, going through raceClicked so the
    // other races are unticked too. This happens before the index is checked.
    QCheckBox* human = m_raceBoxes.at(HumanRace);
    if (!human->isChecked()) {
        human->setChecked(true);
        raceClicked(HumanRace);
    }
    if (m_services.playSound)
        m_services.playSound(QStringLiteral("Message.wav"));
    // An out-of-range index still reaches SetRaceOptions, which reports its own error, and the
    // reroll.
    if (index < 0 || index >= CharacterClassCount) {
        m_services.dialogs.showMessage(QStringLiteral("Error Displaying Char Info Text"));
    } else {
        m_classButtons.at(index)->setChecked(true);
        m_lblCharMain->setText(className(index));
        showDescription(classDescription(index));
    }
    SetRaceOptions(index);
    rollDice();
}

void CharacterPanel::SetRaceOptions(int index) {
    if (index < 0 || index >= CharacterClassCount) {
        m_services.dialogs.showMessage(QStringLiteral("Error Setting Race Options"));
        return;
    }
    for (int race = 0; race < RaceCount; ++race) {
        // Races the class does not offer are hidden but keep their tick; CheckValidRace therefore
        // skips hidden boxes.
        const bool offered = classOffersRace(index, race);
        m_raceBoxes.at(race)->setVisible(offered);
        m_raceLabels.at(race)->setVisible(offered);
    }
}

bool CharacterPanel::CheckValidRace() {
    for (int race = 0; race < RaceCount; ++race) {
        const QCheckBox* box = m_raceBoxes.at(race);
        // The first visible ticked box wins, and its label text becomes the selected race.
        if (!box->isHidden() && box->isChecked()) {
            m_selectedRace = m_raceLabels.at(race)->text();
            return true;
        }
    }
    return false;
}

void CharacterPanel::GenerateStats(const QString& sRace) {
    if (m_services.playSound)
        m_services.playSound(QStringLiteral("Dice.wav"));
    // Rolls through the free GenerateStats with the race key and the shared random source, then
    // shows the values.
    showStatistics(gloomveil::GenerateStats(sRace, m_services.random));
}

void CharacterPanel::raceClicked(int index) {
    // The busy flag makes any nested call during the unticking and reroll return at once.
    if (detailsMode() || m_raceClickBusy)
        return;
    m_raceClickBusy = true;
    // Only a tick clears the others; unticking leaves no race ticked, and the reroll then rolls
    // nothing.
    if (m_raceBoxes.at(index)->isChecked()) {
        for (int race = 0; race < RaceCount; ++race) {
            if (race != index)
                m_raceBoxes.at(race)->setChecked(false);
        }
    }
    rollDice();
    m_raceClickBusy = false;
}

void CharacterPanel::rollDice() {
    if (detailsMode())
        return;
    // Each ticked race rolls and shows its own values, so if several are ticked, the last one's
    // values remain.
    for (int race = 0; race < RaceCount; ++race) {
        if (m_raceBoxes.at(race)->isChecked())
            GenerateStats(raceRollKey(race));
    }
}

void CharacterPanel::hideChoices() {
    m_classFrame->hide();
    for (int race = 0; race < RaceCount; ++race) {
        m_raceBoxes.at(race)->hide();
        m_raceLabels.at(race)->hide();
    }
}

void CharacterPanel::showLockedRace(int raceIndex) {
    // Out-of-range indexes are ignored.
    if (raceIndex < 0 || raceIndex >= RaceCount)
        return;
    QCheckBox* box = m_raceBoxes.at(raceIndex);
    box->setChecked(true);
    // Disabled, so the shown race cannot be changed.
    box->setEnabled(false);
    box->show();
    m_raceLabels.at(raceIndex)->show();
}

void CharacterPanel::showOwnClass(const QString& title) {
    const int index = classIndexOfCaption(title);
    // An unknown caption (index below zero) is shown as given, with an empty description.
    m_lblCharMain->setText(index >= 0 ? className(index) : title);
    showDescription(index >= 0 ? classDescription(index) : QString());
}

QString CharacterPanel::classTitle() const {
    return m_lblCharMain->text();
}

std::array<QString, StatisticCount> CharacterPanel::statisticTexts() const {
    std::array<QString, StatisticCount> texts;
    // Copies the label texts in statistic order, so setStatisticTexts can put them back exactly.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_statLabels[i]->text();
    return texts;
}

void CharacterPanel::setStatisticTexts(const std::array<QString, StatisticCount>& texts) {
    for (size_t i = 0; i < texts.size(); ++i)
        m_statLabels[i]->setText(texts[i]);
}

void CharacterPanel::showStatistics(const StatisticValues& values) {
    for (size_t i = 0; i < values.size(); ++i)
        m_statLabels[i]->setText(QString::number(values[i]));
}

void CharacterPanel::showDescription(const QString& text) {
    // Set as plain text after line-break conversion; the whole document is then recoloured by
    // merging, which changes the colour and keeps any other formatting.
    m_rtbCharText->setPlainText(displayLineBreaks(text));
    QTextCursor cursor(m_rtbCharText->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat yellow;
    yellow.setForeground(colorFromBgr(ClassDescriptionColour));
    cursor.mergeCharFormat(yellow);
}

} // namespace gloomveil
