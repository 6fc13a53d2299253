#pragma once

#include "MessageQueue.h"
#include "TellarineInterface.h"
#include "TellarineSettings.h"

#include <QWidget>

#include <deque>
#include <vector>

class QPushButton;
class QTimer;

namespace gloomveil::pellorin {

class MessageCell;
class TwipsWidget;

/// The scrolling-messages control: a column of one-line cells in which each
/// new message moves the column up one line and slides in from the right.
/// Messages wait in a ring and are shown one per tick of Timer1, so a burst
/// never holds up the caller; with a backlog of ten or more the animation is
/// skipped so the display catches up. cmdUp and cmdDown scroll back and forth
/// over the lines that have left the view.
class Tellarine : public QWidget, public TellarineInterface {
    Q_OBJECT
    Q_INTERFACES(gloomveil::pellorin::TellarineInterface)
    Q_PROPERTY(int NumberofLines READ NumberofLines WRITE setNumberofLines)
    Q_PROPERTY(int LinesOnScreen READ LinesOnScreen WRITE setLinesOnScreen)
    Q_PROPERTY(int MessageHeight READ MessageHeight WRITE setMessageHeight)
    Q_PROPERTY(int MessageWidth READ MessageWidth WRITE setMessageWidth)
    Q_PROPERTY(int MessageLeft READ MessageLeft WRITE setMessageLeft)
    Q_PROPERTY(int VerticalScrollSpeed READ VerticalScrollSpeed WRITE setVerticalScrollSpeed)
    Q_PROPERTY(int HorizontalScrollSpeed READ HorizontalScrollSpeed WRITE setHorizontalScrollSpeed)
    Q_PROPERTY(int lTotalQueued READ lTotalQueued)

public:
    static constexpr int TickIntervalMs = 500;
    /// A backlog this large skips the animation.
    static constexpr int CatchUpBacklog = 10;

    explicit Tellarine(QWidget* parent = nullptr);
    ~Tellarine() override;

    void AddText(const QString& sText, qint32 lColour = DefaultMessageColour) override;
    /// Shows one message at once, bypassing the queue; the tick calls it.
    void ApplyTextToScreen(const QString& sText, qint32 lColour);
    /// Builds and lays out the line cells; creation runs it. Running it again
    /// lays the cells out afresh for the current settings.
    void Initialise();

    int NumberofLines() const { return m_settings.NumberofLines; }
    int LinesOnScreen() const { return m_settings.LinesOnScreen; }
    int MessageHeight() const { return m_settings.MessageHeight; }
    int MessageWidth() const { return m_settings.MessageWidth; }
    int MessageLeft() const { return m_settings.MessageLeft; }
    int VerticalScrollSpeed() const { return m_settings.VerticalScrollSpeed; }
    int HorizontalScrollSpeed() const { return m_settings.HorizontalScrollSpeed; }
    int lTotalQueued() const { return m_queue.pending(); }

    // A value the layout cannot hold (see TellarineSettings::isUsable) is
    // refused and the setting keeps its value.
    void setNumberofLines(int value);
    void setLinesOnScreen(int value);
    void setMessageHeight(int value);
    void setMessageWidth(int value);
    void setMessageLeft(int value);
    void setVerticalScrollSpeed(int value);
    void setHorizontalScrollSpeed(int value);

    QSize sizeHint() const override;

private slots:
    void onTimer1Tick();

private:
    void createParts();
    void layOutButtons();
    void layOutCells();
    void ResetLinePositions();
    void changeSetting(int TellarineSettings::*setting, int value, bool relayout);
    bool isBusy() const { return m_inTick || m_applyDepth > 0; }
    void moveStripUp(int twips);
    void moveOneLineUp();
    void onUpClicked();
    void onDownClicked();
    void tellAssistiveTechnology(const QString& text);

    TellarineSettings m_settings;
    MessageQueue m_queue;
    int m_currentLine = 0;
    int m_linesFilled = 0;
    int m_linesScrolledBack = 0;
    bool m_inTick = false;
    int m_applyDepth = 0;
    bool m_relayoutPending = false;

    TwipsWidget* m_viewport = nullptr;
    TwipsWidget* m_strip = nullptr;
    std::vector<MessageCell*> m_cells;
    std::deque<QString> m_readingOrder;
    QPushButton* m_cmdUp = nullptr;
    QPushButton* m_cmdDown = nullptr;
    QTimer* m_timer1 = nullptr;
};

} // namespace gloomveil::pellorin
