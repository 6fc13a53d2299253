/*
 * Builds the spell panel's fixed layout in twips: the selected spell's picture box with its repair
 * bar and level to the sides and its name below, then the lamp and charge bar, the time left, and
 * the cancel button stacked beneath. SpellLamp paints a round glass lamp whose colours follow its
 * state and keeps its accessible description in step. The panel only creates and places its child
 * widgets and exposes them through accessors; other code fills them in.
 */
#include "SpellPanel.h"

#include "GameStyle.h"
#include "SlotPicture.h"
#include "WidgetPlacement.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadialGradient>

namespace gloomveil {

namespace {

// The side of the square selected-spell box and the gap that separates parts of the layout, both
// in twips.
constexpr int BoxTwips = 800;
constexpr int Margin = 60;

} // namespace

SpellLamp::SpellLamp(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void SpellLamp::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    setAccessibleDescription(state == State::Off       ? QStringLiteral("off")
                             : state == State::Charged ? QStringLiteral("charged")
                                                       : QStringLiteral("spell running"));
    update();
}

void SpellLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1.5-pixel inset keeps the 1.5-pixel outline inside the widget.
    const QRectF lamp = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // Amber when a spell waits to be cast, blue while one runs, dark glass
    // when off.
    QColor core = QColor(60, 52, 40);
    QColor rim = QColor(30, 26, 20);
    if (m_state == State::Charged) {
        core = QColor(255, 214, 90);
        rim = QColor(200, 110, 20);
    } else if (m_state == State::Running) {
        core = QColor(150, 210, 255);
        rim = QColor(40, 90, 200);
    }
    // The gradient's centre is moved up and left by a sixth of the lamp's size, which puts the
    // bright spot off-centre. Its radius is the width divided by 1.6.
    QRadialGradient glow(lamp.center() - QPointF(lamp.width() / 6, lamp.height() / 6),
                         lamp.width() / 1.6);
    glow.setColorAt(0, core.lighter(130));
    glow.setColorAt(0.6, core);
    glow.setColorAt(1, rim);
    painter.setBrush(glow);
    painter.setPen(QPen(style::colour(style::Colour::Edge), 1.5));
    painter.drawEllipse(lamp);
}

SpellPanel::SpellPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SpellPanel"));
    setAccessibleName(QStringLiteral("The spell being cast"));
    // All sizes and positions are given in twips and converted by twipsToPixels and placeTwips.
    resize(twipsToPixels(WidthTwips, HeightTwips));
    setStyleSheet(style::themed(QStringLiteral(
        "QLabel { color: @text; font-size: 8pt; background: transparent; }"
        "QLabel#lblSpellSelected { color: @title; font-weight: bold; }"
        "QLabel#SpellSelectedLevel { color: @title; background: @veil;"
        " border: 1px solid @edge; border-radius: 3px; }"
        "QLabel#lblTimeRemain { color: @bright; }"
        "QProgressBar { background: @well; border: 1px solid @edge; border-radius: 2px; }"
        "QProgressBar#pBarSpell::chunk { background: @manaBar; }"
        "QProgressBar#prgSpellSelectedStateOfRepair::chunk { background: @gold; }")));

    // The box is centred horizontally: (1500 - 800) / 2 = 350 twips from the left.
    const int boxLeft = (WidthTwips - BoxTwips) / 2;
    m_picture = new SlotPicture(this);
    m_picture->setObjectName(QStringLiteral("pctSpellSelected"));
    m_picture->setAccessibleName(QStringLiteral("The selected spell"));
    // Not raisable, so the spell's picture fills the whole slot with no rising margin.
    m_picture->setRaisable(false);
    placeTwips(m_picture, boxLeft, 0, BoxTwips, BoxTwips);
    m_repair = new QProgressBar(this);
    m_repair->setObjectName(QStringLiteral("prgSpellSelectedStateOfRepair"));
    m_repair->setAccessibleName(QStringLiteral("State of the selected spell"));
    m_repair->setOrientation(Qt::Vertical);
    m_repair->setRange(0, 100);
    m_repair->setTextVisible(false);
    // The repair bar sits right of the box: 350 + 800 + 60 = 1210 twips, 100 wide, so it ends at
    // 1310, inside the 1500 width.
    placeTwips(m_repair, boxLeft + BoxTwips + Margin, 0, 100, BoxTwips);
    m_level = makeLabel(QStringLiteral("SpellSelectedLevel"), QString(), this);
    m_level->setAccessibleName(QStringLiteral("Level of the selected spell"));
    m_level->setAlignment(Qt::AlignCenter);
    // The level badge sits left of the box at 350 - 330 = 20 twips, 300 wide, with its bottom
    // level with the box's bottom at 800.
    placeTwips(m_level, boxLeft - 330, BoxTwips - 240, 300, 240);
    m_name = makeLabel(QStringLiteral("lblSpellSelected"), QString(), this);
    m_name->setAccessibleName(QStringLiteral("Name of the selected spell"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setWordWrap(true);
    m_name->setTextFormat(Qt::PlainText);
    // Room for three lines: a spell's name comes with its description.
    placeTwips(m_name, 0, BoxTwips + Margin, WidthTwips, 660);

    // Below the name label, which spans 860 to 1520 twips, the lamp row starts at 800 + 60 + 720 =
    // 1580.
    int top = BoxTwips + Margin + 720;
    m_lamp = new SpellLamp(this);
    m_lamp->setObjectName(QStringLiteral("ledSpell"));
    m_lamp->setAccessibleName(QStringLiteral("Spell lamp"));
    placeTwips(m_lamp, 0, top, 280, 280);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pBarSpell"));
    m_bar->setAccessibleName(QStringLiteral("Spell charge"));
    m_bar->setTextVisible(false);
    // The bar starts 340 twips in, just past the 280-twip lamp, and is 60 twips lower, so its
    // 160-twip height sits centred on the lamp.
    placeTwips(m_bar, 340, top + 60, WidthTwips - 340, 160);
    emptyBar();
    // The time label starts at 1920 twips and the button at 2220. The button ends at 2600, inside
    // the 3500-twip height.
    top += 340;
    m_timeRemain = makeLabel(QStringLiteral("lblTimeRemain"), QString(), this);
    m_timeRemain->setAccessibleName(QStringLiteral("Time left"));
    m_timeRemain->setAlignment(Qt::AlignCenter);
    placeTwips(m_timeRemain, 0, top, WidthTwips, 240);
    top += 300;
    m_cancel = new QPushButton(QStringLiteral("Cancel Spell"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancelSpell"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel the running spell"));
    // NoFocus means that clicking the button does not take the keyboard focus. The button starts
    // disabled.
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_cancel->setEnabled(false);
    placeTwips(m_cancel, 0, top, WidthTwips, 380);
    // The panel starts with the selected spell's box hidden.
    setSelectedBoxVisible(false);
}

void SpellPanel::emptyBar() {
    // The range is reset as well as the value, so the bar is back on its charging scale whatever
    // range it had before.
    m_bar->setRange(0, BarMaximum);
    m_bar->setValue(0);
}

void SpellPanel::setSelectedBoxVisible(bool visible) {
    m_picture->setVisible(visible);
    m_repair->setVisible(visible);
    m_level->setVisible(visible);
    m_name->setVisible(visible);
}

} // namespace gloomveil
