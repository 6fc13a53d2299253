/*
 * Builds the two dialogs that open from the shooter window: the ship chooser and the how-to-play
 * sheet. Both use the same fixed frame with no close button and the same style sheet, and both
 * show their pictures on a generated starry tile. In the chooser, clicking a ship fills the info
 * box with that ship's sheet. Select accepts and Quit rejects, and shipType reads which button is
 * checked once the dialog returns.
 */
#include "frmSpaceShip.h"

#include "GameStyle.h"
#include "HighScoreRecord.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace gloomveil::shooter {

namespace {

const QString CrLf = QStringLiteral("\r\n");

/// The windows show CR LF joined lines; the box breaks at LF.
void setLines(QPlainTextEdit* box, const QStringList& lines) {
    // Joining with CR LF and then replacing every CR LF gives LF-separated lines, and CR LFs
    // inside an item become LF too; for example {"a", "b"} becomes "a\nb".
    box->setPlainText(lines.join(CrLf).replace(CrLf, QStringLiteral("\n")));
}

Qt::WindowFlags fixedWithoutControlBox() {
    // A customised frame with only the title hint has a title bar but no close, minimise or
    // maximise buttons.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

QString sheetStyle() {
    return style::dialogSheet() + style::fieldRules() +
           style::themed(QStringLiteral(
               "QToolButton { color: @text; background: @well; border: 1px solid @edge; "
               "border-radius: 6px; padding: 6px; }"
               "QToolButton:checked { border: 2px solid @gold; background: @selection; }"
               "QToolButton:hover { border-color: @edgeBright; }"
               "QLabel[heading=\"true\"] { color: @title; font-weight: bold; }"
               "QPlainTextEdit { color: @text; background: @well; border: 1px solid @edge; }"));
}

QImage onBlack(const QImage& picture, const QSize& size) {
    // The sprites' black is space: they sit on a small starry tile.
    QImage tile(size, QImage::Format_RGB32);
    tile.fill(QColor(6, 8, 20));
    QPainter painter(&tile);
    painter.setPen(QColor(180, 190, 255, 140));
    // Fourteen stars at fixed positions, the same on every tile; on a 120 x 90 tile star 0 is at
    // (11, 7) and star 1 at (48, 60).
    for (int k = 0; k < 14; ++k)
        painter.drawPoint((k * 37 + 11) % size.width(), (k * 53 + 7) % size.height());
    if (!picture.isNull()) {
        // The picture is fitted into 80% of the tile with its aspect ratio kept and then centred.
        // For example, 60 x 30 on a 120 x 90 tile becomes 96 x 48, drawn at (12, 21). A null
        // picture leaves the bare tile.
        const QSize shown = picture.size().scaled(size * 0.8, Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((size.width() - shown.width()) / 2,
                                       (size.height() - shown.height()) / 2),
                                shown),
                          picture);
    }
    return tile;
}

} // namespace

frmSpaceShip::frmSpaceShip(std::int32_t target, const QString& setBy,
                           const std::array<QImage, 3>& pictures, QWidget* parent)
    : QDialog(parent, fixedWithoutControlBox()) {
    setObjectName(QStringLiteral("frmSpaceShip"));
    setWindowTitle(QStringLiteral("Choose Your Ship"));
    setStyleSheet(sheetStyle());

    auto* layout = new QVBoxLayout(this);
    auto* record = new QGridLayout;
    auto* beat = new QLabel(QStringLiteral("Current High Score to beat:"), this);
    beat->setProperty("heading", true);
    m_lblHighScore = new QLabel(targetToBeat(target), this);
    m_lblHighScore->setObjectName(QStringLiteral("lblHighScore"));
    auto* by = new QLabel(QStringLiteral("Set By:"), this);
    by->setProperty("heading", true);
    // Nothing else fills it: it names the record's holder.
    m_lblSetBy = new QLabel(setBy, this);
    m_lblSetBy->setObjectName(QStringLiteral("lblSetBy"));
    for (QLabel* label : {m_lblHighScore, m_lblSetBy})
        label->setTextFormat(Qt::PlainText);
    record->addWidget(beat, 0, 0);
    record->addWidget(m_lblHighScore, 0, 1);
    record->addWidget(by, 1, 0);
    record->addWidget(m_lblSetBy, 1, 1);
    layout->addLayout(record);

    // Left to right: Ship 1 is the Speeder (index 2), Ship 2 the
    // Executioner (0), Ship 3 the Dreadnaut (1).
    auto* ships = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // Maps each place from left to right to a type index. Object names and button-group ids use
    // the index, so the first button is optShip2.
    const int order[3] = {2, 0, 1};
    for (int place = 0; place < 3; ++place) {
        const int index = order[place];
        auto* option = new QToolButton(this);
        option->setObjectName(QStringLiteral("optShip%1").arg(index));
        option->setText(QStringLiteral("Ship %1").arg(place + 1));
        option->setCheckable(true);
        option->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        option->setIcon(QIcon(QPixmap::fromImage(
            onBlack(pictures[static_cast<std::size_t>(index)], QSize(120, 90)))));
        option->setIconSize(QSize(120, 90));
        // The exclusive group lets at most one ship be checked; none is checked at first.
        group->addButton(option, index);
        ships->addWidget(option);
        m_optShip[static_cast<std::size_t>(index)] = option;
        connect(option, &QToolButton::clicked, this,
                [this, index] { setLines(m_lblInfo, shipSheet(shipTypeOf(index))); });
    }
    layout->addLayout(ships);

    m_lblInfo = new QPlainTextEdit(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setReadOnly(true);
    m_lblInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lblInfo->setFixedHeight(150);
    // Before any ship is clicked the box shows only the headings with empty values.
    setLines(m_lblInfo, {QStringLiteral("Ship Name: "), QStringLiteral("Speed: "),
                         QStringLiteral("Hull: "), QStringLiteral("Shields: "),
                         QStringLiteral("Shots: ")});
    layout->addWidget(m_lblInfo);

    auto* buttons = new QHBoxLayout;
    m_cmdSelect = new QPushButton(QStringLiteral("Select"), this);
    m_cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    m_cmdCancel = new QPushButton(QStringLiteral("Quit"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(m_cmdSelect);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons);
    connect(m_cmdSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The width is at least 460 px; the height is the layout's own.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

ShipType frmSpaceShip::shipType() const {
    // Only buttons 0 and 1 are tested, so button 2 and no choice both fall through to the Speeder.
    for (int index : {0, 1})
        if (m_optShip[static_cast<std::size_t>(index)]->isChecked())
            return shipTypeOf(index);
    return ShipType::Speeder;
}

frmSpaceHow::frmSpaceHow(const QImage& controls, const QImage& bonuses, QWidget* parent)
    : QDialog(parent, fixedWithoutControlBox()) {
    setObjectName(QStringLiteral("frmSpaceHow"));
    setWindowTitle(QStringLiteral("How To Play"));
    setStyleSheet(sheetStyle());
    auto* layout = new QVBoxLayout(this);
    // The lambda captures layout by reference, so each call appends its heading and picture row to
    // the same column.
    const auto section = [&](const QString& heading, const QImage& picture, const QString& text,
                             const QString& boxName) {
        auto* title = new QLabel(heading, this);
        title->setProperty("heading", true);
        layout->addWidget(title);
        auto* row = new QHBoxLayout;
        auto* image = new QLabel(this);
        // The tile is 12 px larger than the picture each way, or 120 x 90 when there is none.
        // onBlack draws into 80% of it, so a 100 x 50 picture sits on a 112 x 62 tile and is drawn
        // at 90 x 45.
        image->setPixmap(QPixmap::fromImage(onBlack(picture, picture.isNull()
                                                                 ? QSize(120, 90)
                                                                 : picture.size() + QSize(12, 12))));
        image->setAlignment(Qt::AlignTop);
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(boxName);
        box->setReadOnly(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        box->setFixedHeight(120);
        row->addWidget(image);
        row->addWidget(box, 1);
        layout->addLayout(row);
    };
    section(QStringLiteral("Controls"), controls,
            QStringLiteral("All game control is done through the keyboard. \r\n"
                           "The controls you can use are as follows:\r\n\r\n"
                           "Left Arrow - Fly Left\r\nRight Arrow - Fly Right\r\n"
                           "Up Arrow - Fly Up\r\nDown Arrow - Fly Down\r\n"
                           "Spacebar - Fire Shot\r\n"),
            QStringLiteral("txtControls"));
    section(QStringLiteral("Bonuses"), bonuses,
            QStringLiteral("Those are bonuses. They appear at random in the game and can be picked "
                           "up to earn points. Be careful though some may cause you damage :)\r\n"),
            QStringLiteral("txtBonuses"));
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    layout->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // The width is fixed at 520 px, and the height comes from the layout.
    setFixedSize(QSize(520, sizeHint().height()));
}

} // namespace gloomveil::shooter
