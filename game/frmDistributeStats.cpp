/*
 * A modal dialog for spending unassigned stat points: it shows the points and six stat values
 * given by the caller, and a double-click on a stat's name, or the name's clicked signal, moves
 * one point from the points label to that stat and emits raised with the row and the stat's new
 * text. The labels' text is the only state, read back through wholeOf on each raise. Close accepts
 * the dialog.
 */
#include "frmDistributeStats.h"

#include "ClickableLabel.h"
#include "Conversions.h"
#include "GameStyle.h"
#include "RaisedError.h"
#include "WidgetPlacement.h"

#include <QMouseEvent>
#include <QPushButton>

namespace gloomveil {

// Rows in the dialog's order, which puts Constitution third and Charm fourth, unlike the game
// screen's stat labels; raised reports indexes into this table.
const std::array<StatRow, 6> StatRows{{
    {"lblStrength", "Strength", "lblStatStrength", "lblStatStrength", "STAT:STRENGTH"},
    {"lblDextrity", "Dexterity", "lbStatDexterity", "lblStatDexterity", "STAT:DEX"},
    {"lblConstitution", "Constitution", "lblStatConstitution", "lblStatConstitution",
     "STAT:CONST"},
    {"lblCharm", "Charm", "lblStatCharm", "lblStatCharm", "STAT:CHARM"},
    {"lblWisdom", "Wisdom", "lblStatWisdom", "lblStatWisdom", "STAT:WISDOM"},
    {"lblIntelligence", "Intelligence", "lblStatIntelligence", "lblStatIntelligence", "STAT:INT"},
}};

namespace {

constexpr int WidthTwips = 4200;
constexpr int RowTop = 1150;
constexpr int RowPitch = 330;

/// ToInteger of a caption; a caption too big for it counts as 0.
int wholeOf(const QString& caption) {
    try {
        return ToInteger(caption);
    } catch (const RaisedError&) {
        return 0;
    }
}

} // namespace

frmDistributeStats::frmDistributeStats(const std::array<QString, 6>& values, int points,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmDistributeStats"));
    setWindowTitle(QStringLiteral("Distribute Stat Points"));
    setModal(true);
    setStyleSheet(style::dialogSheet() +
                  style::themed(QStringLiteral(
                      "gloomveil--ClickableLabel { color: @title; font-weight: bold; }"
                      "gloomveil--ClickableLabel:focus { border: 1px solid @gold; }")));
    // The height makes room for six rows and the Close button: 1150 + 6 × 330 + 700 = 3830 twips.
    setFixedSize(twipsToPixels(WidthTwips, RowTop + 6 * RowPitch + 700));

    QLabel* have = makeLabel(QString(), QStringLiteral("You have "), this);
    placeTwips(have, 240, 200, 900, 280);
    m_points = makeLabel(QStringLiteral("lblStatPoints"), QString::number(points), this);
    m_points->setAccessibleName(QStringLiteral("Unassigned stat points"));
    m_points->setAlignment(Qt::AlignCenter);
    placeTwips(m_points, 1140, 200, 500, 280);
    QLabel* unassigned = makeLabel(QString(), QStringLiteral("unassigned Stat Points"), this);
    placeTwips(unassigned, 1700, 200, 2300, 280);
    QLabel* hint = makeLabel(
        QString(), QStringLiteral("Double click on an attribute to increase your powers"), this);
    hint->setWordWrap(true);
    placeTwips(hint, 240, 560, WidthTwips - 480, 480);

    for (int row = 0; row < 6; ++row) {
        const StatRow& stat = StatRows.at(static_cast<size_t>(row));
        const QString caption = QString::fromLatin1(stat.caption);
        auto* name = new ClickableLabel(caption, this);
        name->setObjectName(QString::fromLatin1(stat.nameLabel));
        name->setAccessibleName(QStringLiteral("Raise ") + caption);
        name->setToolTip(QStringLiteral("Double click, or Space, to spend a point on ") + caption);
        name->setCursor(Qt::PointingHandCursor);
        // The dialog filters each name's events, so a name sees no mouse release or double-click
        // of its own.
        name->installEventFilter(this);
        placeTwips(name, 600, RowTop + row * RowPitch, 1800, 280);
        // The label's clicked signal raises the same row as a double-click does.
        connect(name, &ClickableLabel::clicked, this, [this, row] { raise(row); });
        m_names.at(static_cast<size_t>(row)) = name;

        QLabel* value = makeLabel(QString::fromLatin1(stat.valueLabel),
                                  values.at(static_cast<size_t>(row)), this);
        value->setAccessibleName(caption);
        placeTwips(value, 2600, RowTop + row * RowPitch, 900, 280);
        m_values.at(static_cast<size_t>(row)) = value;
    }

    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    // Not auto-default, so focus on it does not make it the default button that Enter presses.
    m_close->setAutoDefault(false);
    placeTwips(m_close, (WidthTwips - 1300) / 2, RowTop + 6 * RowPitch + 150, 1300, 400);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Centred over the parent window when there is one.
    if (parent)
        move(parent->geometry().center() - rect().center());
}

// With points "3" and Strength "12", row 0 gives points "2", Strength "13" and raised(0, "13");
// points that read as 0 or less change nothing.
void frmDistributeStats::raise(int row) {
    const int points = wholeOf(m_points->text());
    if (points <= 0)
        return;
    m_points->setText(QString::number(points - 1));
    QLabel* value = valueLabel(row);
    value->setText(QString::number(wholeOf(value->text()) + 1));
    emit raised(row, value->text());
}

bool frmDistributeStats::eventFilter(QObject* watched, QEvent* event) {
    // A name acts on a double-click alone; its single click does nothing.
    if (event->type() == QEvent::MouseButtonRelease)
        return true;
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The double-click raises the row whose name received it.
        for (int row = 0; row < 6; ++row)
            if (watched == m_names.at(static_cast<size_t>(row)))
                raise(row);
        return true;
    }
    // Every other event goes through as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace gloomveil
