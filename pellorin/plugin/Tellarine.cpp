/*
 * Builds and drives the scrolling-messages control: a viewport holds the Up and Down buttons and a
 * strip of line cells, all placed in twips. AddText feeds a MessageQueue, and each Timer1 tick
 * takes one message and hands it to ApplyTextToScreen, which moves the strip up one line pitch and
 * slides the message into the current cell. The cells are used as a ring from the last index down
 * to zero, and at the wrap ResetLinePositions moves strip and cells back. m_inTick and
 * m_applyDepth mark work in progress, so calls that arrive through running events neither wait nor
 * rebuild cells mid-message.
 */
#include "Tellarine.h"

#include "EventWaits.h"
#include "MessageCell.h"
#include "TwipsWidget.h"
#include "core/ui/Twips.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace gloomveil::pellorin {

namespace {

constexpr int ButtonWidthTwips = 615;
constexpr int ButtonHeightTwips = 375;
constexpr int StripGapTwips = 100;
constexpr int ButtonGapBelowTwips = 200;

// Both edges are converted and the size is taken as their difference, the same rule
// TwipsWidget::place uses.
void placeInTwips(QWidget* widget, int left, int top, int width, int height) {
    const int x = twipsToPixels(left);
    const int y = twipsToPixels(top);
    widget->setGeometry(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}

} // namespace

Tellarine::Tellarine(QWidget* parent)
    : QWidget(parent) {
    // createParts must run first, because Initialise lays out the cells and buttons it makes; the
    // timer starts only after the layout exists.
    createParts();
    Initialise();
    m_timer1->start();
}

Tellarine::~Tellarine() = default;

void Tellarine::createParts() {
    m_viewport = new TwipsWidget(this);
    m_viewport->setObjectName(QStringLiteral("fraMessageContainer"));
    m_viewport->setAutoFillBackground(true);
    m_viewport->setBackgroundRole(QPalette::Base);

    m_strip = new TwipsWidget(m_viewport);
    m_strip->setObjectName(QStringLiteral("fraMessages"));

    auto* firstCell = new MessageCell(m_strip);
    firstCell->setObjectName(QStringLiteral("Messages(0)"));
    m_cells.push_back(firstCell);

    m_cmdUp = new QPushButton(QStringLiteral("Up"), this);
    m_cmdUp->setObjectName(QStringLiteral("cmdUp"));
    m_cmdUp->setAccessibleName(QStringLiteral("Earlier messages"));
    m_cmdDown = new QPushButton(QStringLiteral("Down"), this);
    m_cmdDown->setObjectName(QStringLiteral("cmdDown"));
    m_cmdDown->setAccessibleName(QStringLiteral("Later messages"));
    setAccessibleName(QStringLiteral("Messages"));
    connect(m_cmdUp, &QPushButton::clicked, this, &Tellarine::onUpClicked);
    connect(m_cmdDown, &QPushButton::clicked, this, &Tellarine::onDownClicked);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(TickIntervalMs);
    connect(m_timer1, &QTimer::timeout, this, &Tellarine::onTimer1Tick);
}

void Tellarine::Initialise() {
    m_strip->setTopTwips(0);
    m_linesFilled = 0;
    m_linesScrolledBack = 0;
    layOutButtons();
    m_viewport->setHeightTwips(m_settings.viewportHeight());
    m_viewport->setWidthTwips(ButtonWidthTwips + StripGapTwips + m_settings.MessageWidth);
    m_strip->setLeftTwips(ButtonWidthTwips + StripGapTwips);
    layOutCells();
    m_strip->setWidthTwips(m_settings.MessageWidth);
    // The first message goes into the last cell, and ApplyTextToScreen counts down from there.
    m_currentLine = static_cast<int>(m_cells.size()) - 1;
    m_strip->setHeightTwips(m_settings.stripHeight());
    ResetLinePositions();
    updateGeometry();
}

void Tellarine::layOutButtons() {
    placeInTwips(m_cmdUp, 0, 0, ButtonWidthTwips, ButtonHeightTwips);
    // With the defaults the viewport is 20 × 230 = 4600 twips high, so Down sits at 4600 - 375 -
    // 200 = 4025.
    placeInTwips(m_cmdDown, 0,
                 m_settings.viewportHeight() - ButtonHeightTwips - ButtonGapBelowTwips,
                 ButtonWidthTwips, ButtonHeightTwips);
    m_cmdUp->raise();
    m_cmdDown->raise();
}

void Tellarine::layOutCells() {
    // Cells are removed from the back or added with the next index, so the cells that remain keep
    // their names and are only reshaped.
    const auto wanted = static_cast<std::size_t>(m_settings.NumberofLines);
    while (m_cells.size() > wanted) {
        delete m_cells.back();
        m_cells.pop_back();
    }
    while (m_cells.size() < wanted) {
        auto* cell = new MessageCell(m_strip);
        cell->setObjectName(QStringLiteral("Messages(%1)").arg(m_cells.size()));
        m_cells.push_back(cell);
    }
    for (MessageCell* cell : m_cells) {
        cell->setLeftTwips(m_settings.MessageLeft);
        cell->setWidthTwips(m_settings.MessageWidth);
        cell->show();
    }
}

void Tellarine::ResetLinePositions() {
    // With the defaults the strip top is -(30 × 230) = -6900 and bottomRowTop is 6900 + 4600 - 230
    // = 11270, so cell 0 shows at 4370, one message height above the viewport's bottom, and cell
    // 29 lies at 11270 - 29 × 255 = 3875, out of view.
    m_strip->setTopTwips(-(m_settings.NumberofLines * m_settings.MessageHeight));
    const int bottomRowTop = m_settings.NumberofLines * m_settings.MessageHeight +
                             m_settings.viewportHeight() - m_settings.MessageHeight;
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setTopTwips(bottomRowTop - m_settings.linePitch() * static_cast<int>(i));
}

void Tellarine::AddText(const QString& sText, qint32 lColour) {
    QueuedMessage message{sText, lColour};
    // The call returns at once only when no one waits in line and the ring has room; otherwise the
    // message goes behind earlier waiters, which keeps its order.
    if (m_queue.hasRoom()) {
        m_queue.push(std::move(message));
        return;
    }
    const MessageQueue::Ticket ticket = m_queue.joinLine(std::move(message));
    // Called from inside the control's own work, the caller would wait for a
    // tick that cannot run until it returns; its message waits in line instead.
    if (isBusy())
        return;
    // Each waitForEvents lets ticks run take(), and the loop ends once this ticket is admitted;
    // the QPointer ends it too if running events delete the control.
    const QPointer<Tellarine> self(this);
    while (self && !m_queue.isAdmitted(ticket))
        waitForEvents();
}

void Tellarine::onTimer1Tick() {
    // A tick that comes while a message is still being applied takes nothing.
    if (isBusy())
        return;
    const QPointer<Tellarine> self(this);
    // Set before events run, so a tick or AddText reached from those events sees the control busy.
    m_inTick = true;
    runPendingEvents();
    if (!self)
        return;
    if (!m_queue.isEmpty()) {
        const QueuedMessage message = m_queue.take();
        ApplyTextToScreen(message.text, message.colour);
        if (!self)
            return;
    }
    m_inTick = false;
}

void Tellarine::tellAssistiveTechnology(const QString& text) {
    // The cells are a ring whose order on screen is not their order as
    // children, so the log is also kept in reading order, newest last, as
    // the control's description; a screen reader hears each new line.
    m_readingOrder.push_back(text);
    while (static_cast<int>(m_readingOrder.size()) > m_settings.NumberofLines)
        m_readingOrder.pop_front();
    QStringList lines(m_readingOrder.begin(), m_readingOrder.end());
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
}

void Tellarine::ApplyTextToScreen(const QString& sText, qint32 lColour) {
    const QPointer<Tellarine> self(this);
    ++m_applyDepth;
    // A new message first undoes any scroll-back so it appears in the live position; three lines
    // back means moving up 3 × 255 = 765 twips.
    if (m_linesScrolledBack > 0) {
        moveStripUp(m_settings.linePitch() * m_linesScrolledBack);
        m_linesScrolledBack = 0;
    }
    // Capped at NumberofLines; the Up button uses it to bound how far back the view can go.
    m_linesFilled = std::min(m_linesFilled + 1, m_settings.NumberofLines);

    const int cellCount = static_cast<int>(m_cells.size());
    MessageCell* cell = m_cells[static_cast<std::size_t>(m_currentLine)];
    // The cell starts one message width to the right and one cell height below the cell written
    // last, index m_currentLine + 1 wrapping to 0. With defaults, the first message puts cell 29
    // at 11270 + 255 = 11525, and the strip moving up to -7155 shows it at 4370.
    cell->setLeftTwips(m_settings.MessageLeft + m_settings.MessageWidth);
    const int previous = m_currentLine + 1 == cellCount ? 0 : m_currentLine + 1;
    cell->setTopTwips(m_cells[static_cast<std::size_t>(previous)]->topTwips() +
                      cell->heightTwips());

    moveOneLineUp();
    cell->setMessage(sText, lColour);
    tellAssistiveTechnology(sText);

    // With the defaults the slide starts at 4515 and steps by 200 while left exceeds 200, which
    // makes 22 steps ending at 115 before the snap to MessageLeft. Events run between steps, and a
    // backlog of CatchUpBacklog ends the slide early.
    while (cell->leftTwips() > m_settings.MessageLeft + m_settings.HorizontalScrollSpeed &&
           lTotalQueued() < CatchUpBacklog) {
        runPendingEvents();
        if (!self)
            return;
        cell->setLeftTwips(cell->leftTwips() - m_settings.HorizontalScrollSpeed);
    }
    cell->setLeftTwips(m_settings.MessageLeft);

    // After a full pass of the ring, the reset shows the same picture from its starting
    // coordinates. With the defaults, cell 0 sits at 18920 on a strip at -14550 and then at 11270
    // on a strip at -6900, 4370 on screen either way.
    if (--m_currentLine < 0) {
        m_currentLine = cellCount - 1;
        ResetLinePositions();
    }
    // Only the outermost apply runs a relayout deferred by changeSetting; std::exchange clears the
    // flag so it runs once.
    if (--m_applyDepth == 0 && std::exchange(m_relayoutPending, false))
        Initialise();
}

void Tellarine::moveOneLineUp() {
    // Always one line pitch, so the layout reset and the scroll buttons agree
    // with it for any speed; no events run between the steps.
    const int pitch = m_settings.linePitch();
    if (lTotalQueued() >= CatchUpBacklog) {
        moveStripUp(pitch);
        return;
    }
    // Speed 1 gives 255 one-twip moves; speed 100 gives 100, 100, then 55.
    for (int moved = 0; moved < pitch; moved += m_settings.VerticalScrollSpeed)
        moveStripUp(std::min(m_settings.VerticalScrollSpeed, pitch - moved));
}

void Tellarine::moveStripUp(int twips) {
    m_strip->setTopTwips(m_strip->topTwips() - twips);
}

void Tellarine::onUpClicked() {
    // Scrolling back is allowed while the count is at most m_linesFilled, so up to m_linesFilled +
    // 1 lines; the negative amount moves the strip down.
    if (m_linesScrolledBack <= m_linesFilled) {
        moveStripUp(-m_settings.linePitch());
        ++m_linesScrolledBack;
    }
}

void Tellarine::onDownClicked() {
    if (m_linesScrolledBack >= 1) {
        moveStripUp(m_settings.linePitch());
        --m_linesScrolledBack;
    }
}

void Tellarine::changeSetting(int TellarineSettings::*setting, int value, bool relayout) {
    // The change is tried on a copy, so a refused value leaves every setting as it was, and an
    // unchanged value returns before any relayout.
    TellarineSettings changed = m_settings;
    changed.*setting = value;
    if (!changed.isUsable()) {
        qWarning("Tellarine: refused a setting of %d the layout cannot hold", value);
        return;
    }
    if (changed.*setting == m_settings.*setting)
        return;
    m_settings = changed;
    // Speed settings pass relayout false; they are read afresh at each step of a move.
    if (!relayout)
        return;
    // Cells must not be rebuilt under a message being applied.
    if (m_applyDepth > 0)
        m_relayoutPending = true;
    else
        Initialise();
}

void Tellarine::setNumberofLines(int value) {
    changeSetting(&TellarineSettings::NumberofLines, value, true);
}
void Tellarine::setLinesOnScreen(int value) {
    changeSetting(&TellarineSettings::LinesOnScreen, value, true);
}
void Tellarine::setMessageHeight(int value) {
    changeSetting(&TellarineSettings::MessageHeight, value, true);
}
void Tellarine::setMessageWidth(int value) {
    changeSetting(&TellarineSettings::MessageWidth, value, true);
}
void Tellarine::setMessageLeft(int value) {
    changeSetting(&TellarineSettings::MessageLeft, value, true);
}
void Tellarine::setVerticalScrollSpeed(int value) {
    changeSetting(&TellarineSettings::VerticalScrollSpeed, value, false);
}
void Tellarine::setHorizontalScrollSpeed(int value) {
    changeSetting(&TellarineSettings::HorizontalScrollSpeed, value, false);
}

QSize Tellarine::sizeHint() const {
    // The viewport's pixel size as Initialise last set it from the settings.
    return m_viewport->size();
}

} // namespace gloomveil::pellorin
