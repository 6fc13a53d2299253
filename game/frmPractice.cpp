/*
 * Runs the spell-practice dialog, where a bar sweeps on a clock's ticks and the player stops it
 * with Cast. The constructor builds the widgets and wires each tick to movePBar, but the clock
 * only runs after startSweep sets its interval from the mana. Each press goes through
 * SpellActivate, from a mouse-down caught by the event filter or from a keyboard click, and
 * PracticeSweep judges it; its hit count lights the lamps. A full row raises mana, which is passed
 * out through the Needs callbacks. done and hideEvent set m_closed, and SpellActivate checks it
 * after it lets other events run.
 */
#include "frmPractice.h"

#include "EventPump.h"
#include "GameStyle.h"
#include "SelectionOutline.h"
#include "WidgetPlacement.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace gloomveil {

namespace {

// How long, in ms, the clock is held after each press, so the result can be seen before the bar
// moves again.
constexpr int AfterPressMs = 100;
// A longer hold after a full row, before the lamps are cleared and the mana is raised.
constexpr int AfterFullRowMs = 1000;
// The two captions also hold state: SpellActivate reads the button's text to tell a running bar
// ("Cast") from a stopped one ("Start").
const QString CastCaption = QStringLiteral("Cast");
const QString PausedCaption = QStringLiteral("Start");

// The sweeping bar's place; the hit window's marker is drawn over it.
constexpr int SweepLeft = 900;
// All positions here are in twips; the hit-window frame and the lamps are placed from these same
// numbers.
constexpr int SweepTop = 820;
constexpr int SweepWidth = 3800;
constexpr int SweepHeight = 330;

// The object-name selector on pBarSkill outranks the plain chunk rule, so only the sweep bar gets
// the power colour.
QString practiceStyle() {
    return style::dialogSheet() +
           style::themed(QStringLiteral(
               "QDialog { border: 1px solid @edgeBright; }"
               "QLabel#lblTitle { color: @title; font-family: serif; font-size: 12pt;"
               " font-weight: bold; }"
               "QProgressBar { background: @well; border: 1px solid @edge; border-radius: 2px;"
               " color: @bright; font-size: 7pt; font-weight: bold; text-align: center; }"
               "QProgressBar::chunk { background: @manaBar; }"
               "QProgressBar#pBarSkill::chunk { background: @powerBar; }"));
}

} // namespace

PracticeLamp::PracticeLamp(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void PracticeLamp::setOn(bool on) {
    // An unchanged state returns early, with no repaint and no accessibility update.
    if (on == m_on)
        return;
    m_on = on;
    // The accessible description mirrors the lamp's state for screen readers.
    setAccessibleDescription(on ? QStringLiteral("on") : QStringLiteral("off"));
    update();
}

void PracticeLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by the pen width so the 1.5-wide outline is not clipped at the widget's edge.
    const QRectF round = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(style::colour(style::Colour::EdgeBright), 1.5));
    painter.setBrush(colorFromBgr(m_on ? OnColour : OffColour));
    painter.drawEllipse(round);
}

// The members are built in declaration order: m_needs is moved in first, then m_clock takes its
// clock out of m_needs (a real timer when it is null), then m_sweep starts from the given mana.
frmPractice::frmPractice(Needs needs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_needs(std::move(needs))
    , m_clock(m_needs.clock ? std::move(m_needs.clock) : std::make_unique<TimerPracticeClock>())
    , m_sweep(m_needs.mana, m_needs.manaMaximum) {
    setObjectName(QStringLiteral("frmPractice"));
    setWindowTitle(QStringLiteral("Spell Practice"));
    setAccessibleName(QStringLiteral("Spell Practice"));
    setModal(true);
    setFixedSize(twipsToPixels(WidthTwips, HeightTwips));
    setStyleSheet(practiceStyle());

    m_lblTitle = makeLabel(QStringLiteral("lblTitle"), QStringLiteral("Practice Spells"), this);
    m_lblTitle->setAlignment(Qt::AlignCenter);
    placeTwips(m_lblTitle, 300, 150, WidthTwips - 600, 420);

    m_prgSpell = new QProgressBar(this);
    m_prgSpell->setObjectName(QStringLiteral("prgSpell"));
    m_prgSpell->setAccessibleName(QStringLiteral("Practising mana"));
    m_prgSpell->setOrientation(Qt::Vertical);
    m_prgSpell->setTextVisible(false);
    // The max keeps the top of the range at 1 or more when the given maximum is 0 or negative.
    m_prgSpell->setRange(0, std::max(m_sweep.manaMaximum(), 1));
    m_prgSpell->setValue(m_sweep.mana());
    m_prgSpell->setToolTip(QStringLiteral("Mana %1").arg(m_sweep.mana()));
    placeTwips(m_prgSpell, 300, 700, 360, 1900);

    m_pBarSkill = new QProgressBar(this);
    m_pBarSkill->setObjectName(QStringLiteral("pBarSkill"));
    m_pBarSkill->setAccessibleName(QStringLiteral("Spell sweep"));
    m_pBarSkill->setTextVisible(false);
    m_pBarSkill->setRange(0, PracticeSweep::BarMaximum);
    m_pBarSkill->setValue(m_sweep.bar());
    placeTwips(m_pBarSkill, SweepLeft, SweepTop, SweepWidth, SweepHeight);

    // Where the bar's end must be caught: the player aims at this frame.
    auto* window = new SelectionOutline(this);
    window->setObjectName(QStringLiteral("shpHitWindow"));
    window->setColour(PracticeLamp::OnColour);
    // Maps a bar value to an x in twips, multiplying before dividing so small values are not
    // truncated to zero; the value BarMaximum gives SweepLeft + 3800 = 4700, the bar's right end.
    const auto across = [](int value) {
        return SweepLeft + SweepWidth * value / PracticeSweep::BarMaximum;
    };
    // The frame reaches 30 twips past the hit range on each side and 90 above and below the bar.
    placeTwips(window, across(PracticeSweep::HitLow) - 30, SweepTop - 90,
               across(PracticeSweep::HitHigh) - across(PracticeSweep::HitLow) + 60,
               SweepHeight + 180);

    // The lamps are 700 twips apart: lamp 1 at x 1200, lamp 5 at 900 + 300 + 4 × 700 = 4000. Each
    // is stored at index k − 1, so LedDisplay(k) counts from 1.
    for (int k = 1; k <= PracticeSweep::FullRow; ++k) {
        auto* lamp = new PracticeLamp(this);
        lamp->setObjectName(QStringLiteral("LedDisplay(%1)").arg(k));
        lamp->setAccessibleName(QStringLiteral("Hit %1").arg(k));
        lamp->setAccessibleDescription(QStringLiteral("off"));
        placeTwips(lamp, SweepLeft + 300 + (k - 1) * 700, 1450, 360, 360);
        m_lamps.at(static_cast<size_t>(k - 1)) = lamp;
    }

    m_cmdStopSpell = new QPushButton(CastCaption, this);
    m_cmdStopSpell->setObjectName(QStringLiteral("cmdStopSpell"));
    m_cmdStopSpell->setAccessibleName(QStringLiteral("Cast"));
    m_cmdStopSpell->setToolTip(QStringLiteral("Cast: stop the bar in the frame (Space or Enter)"));
    m_cmdStopSpell->setDefault(true);
    placeTwips(m_cmdStopSpell, SweepLeft, 2100, 1700, 480);
    // The press counts on mouse-down, whichever button: the moment matters.
    m_cmdStopSpell->installEventFilter(this);
    // From the keyboard it is an ordinary click (Space on the button, Enter
    // as the window's default button).
    connect(m_cmdStopSpell, &QPushButton::clicked, this, &frmPractice::SpellActivate);

    m_cmdQuitPractice = new QPushButton(QStringLiteral("Close"), this);
    m_cmdQuitPractice->setObjectName(QStringLiteral("cmdQuitPractice"));
    m_cmdQuitPractice->setAccessibleName(QStringLiteral("Close the practice"));
    m_cmdQuitPractice->setToolTip(QStringLiteral("Close (Esc)"));
    m_cmdQuitPractice->setAutoDefault(false);
    placeTwips(m_cmdQuitPractice, SweepLeft + SweepWidth - 1700, 2100, 1700, 480);
    connect(m_cmdQuitPractice, &QPushButton::clicked, this, &QDialog::accept);
    m_cmdStopSpell->setFocus();

    // Until startSweep runs, the interval is the design value and the clock is not started.
    m_clock->onTick([this] { movePBar(); });
    m_clock->setInterval(DesignIntervalMs);
}

frmPractice::~frmPractice() {
    // The tick callback captures this, so the clock is stopped before the members go.
    m_clock->stop();
}

void frmPractice::startSweep() {
    // Once the window has been closed, a late call cannot start the clock again.
    if (m_closed)
        return;
    SetSpeed(m_sweep.mana());
    m_clock->start();
}

void frmPractice::SetSpeed(int iCurrentPower) {
    m_clock->setInterval(PracticeSweep::intervalFor(iCurrentPower));
}

void frmPractice::movePBar() {
    m_sweep.step();
    m_pBarSkill->setValue(m_sweep.bar());
}

void frmPractice::SpellActivate() {
    // When the bar is running, the press is judged. When it is stopped ("Start"), this block is
    // skipped and the bar only restarts below.
    if (m_cmdStopSpell->text() == CastCaption) {
        m_clock->stop();
        m_cmdStopSpell->setText(PausedCaption);
        const bool hit = m_sweep.press() == PracticeSweep::Press::Hit;
        play(hit ? QStringLiteral("hit.wav") : QStringLiteral("miss.wav"));
        m_clock->hold(AfterPressMs);
        showLamps(m_sweep.hits());
        // A second press taken here finds "Start" and only restarts the bar;
        // Close taken here ends the practice.
        pumpEvents();
        // The row check comes after pumpEvents, so a Start press taken during the pump has already
        // restarted the bar by the time the check runs.
        if (m_sweep.rowComplete()) {
            play(QStringLiteral("levelup.wav"));
            m_clock->hold(AfterFullRowMs);
            // A full row clears every lamp before the mana rises.
            showLamps(0);
            IncreaseSpellPower();
        }
    }
    // Close or Escape during the holds or the pump sets m_closed, and the bar must then stay
    // stopped.
    if (m_closed)
        return;
    m_clock->start();
    m_cmdStopSpell->setText(CastCaption);
    // The bar starts from its restart point and the display is synced with it at once, not on the
    // next tick.
    m_sweep.restartBar();
    m_pBarSkill->setValue(m_sweep.bar());
}

void frmPractice::IncreaseSpellPower() {
    // completeRow reports whether mana is now full; only then does the title change.
    if (m_sweep.completeRow())
        m_lblTitle->setText(QStringLiteral("Your Mana level is full"));
    m_prgSpell->setValue(m_sweep.mana());
    m_prgSpell->setToolTip(QStringLiteral("Mana %1").arg(m_sweep.mana()));
    // The callback is optional; without it only this window's mana bar changes.
    if (m_needs.setGameMana)
        m_needs.setGameMana(m_sweep.mana());
    // The new mana sets the next sweep's interval.
    SetSpeed(m_sweep.mana());
}

void frmPractice::showLamps(int lit) {
    // Lamps 1 to lit are turned on and the rest off: lit = 3 lights lamps 1–3, and lit = 0 turns
    // all five off.
    for (int k = 1; k <= PracticeSweep::FullRow; ++k)
        LedDisplay(k)->setOn(k <= lit);
}

void frmPractice::play(const QString& sound) {
    if (m_needs.playSound)
        m_needs.playSound(sound);
}

bool frmPractice::eventFilter(QObject* watched, QEvent* event) {
    // The press is handled at mouse-down and consumed, so the button never produces a mouse click
    // and clicked fires only from the keyboard.
    if (watched == m_cmdStopSpell && event->type() == QEvent::MouseButtonPress) {
        SpellActivate();
        return true;
    }
    // A fast second click arrives as a double-click; it is swallowed so it neither counts as a
    // press nor reaches the button.
    if (watched == m_cmdStopSpell && event->type() == QEvent::MouseButtonDblClick)
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmPractice::done(int result) {
    // Closing by Close or Escape: the sweep stops at once, even when the
    // close came in the middle of a press.
    m_closed = true;
    // Stopping here means no tick follows the close, even while SpellActivate is still inside
    // pumpEvents.
    m_clock->stop();
    QDialog::done(result);
}

void frmPractice::hideEvent(QHideEvent* event) {
    // A hide by any other route ends the practice the same way as done.
    m_closed = true;
    m_clock->stop();
    QDialog::hideEvent(event);
}

} // namespace gloomveil
