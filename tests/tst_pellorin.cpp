// The scrolling-messages control, driven as the client drives it: loaded from
// the program folder by class name, fed through AddText, its tick advanced,
// its buttons pressed, its cells read back by name.

#include "ControlLoader.h"
#include "TellarineInterface.h"

#include <QAccessible>
#include <QImage>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using gloomveil::pellorin::ControlLoader;
using gloomveil::pellorin::TellarineClassName;
using gloomveil::pellorin::TellarineInterface;

namespace {

// Default layout in twips: the bottom row's top within the viewport, the line
// pitch, the strip's start offset and the cell's rest and entry positions.
constexpr int BottomRow = 4370;
// Pitch is 255 twips while the default MessageHeight is 230, so adjacent rows sit one pitch apart:
// message n-1 is found at BottomRow - 255, n-2 at BottomRow - 510, and so on.
constexpr int Pitch = 255;
// The strip's Top that cellsAreReusedWithoutLinesJumping expects each time the count of shown
// messages is a multiple of Lines (after 30, 60, ...).
constexpr int StripStart = -6900;
constexpr int RestLeft = 0;
// Equals the default MessageWidth of 4515, and is the first Left value a newly shown cell takes in
// slideIn, whether it then slides or not.
constexpr int EntryLeft = 4515;
// Matches the default NumberofLines, so cells run from Messages(0) to Messages(29) and the first
// message lands in cell 29.
constexpr int Lines = 30;
// How many messages AddText accepts before a call has to wait for a tick; the ring-full tests
// count pending against this value.
constexpr int RingHolds = 4095;

// Each n gives a distinct text, so cellShowing can find the one cell holding it.
QString numbered(int n) {
    return QStringLiteral("message %1").arg(n);
}

// Inclusive at both ends; first > last yields an empty list.
QStringList numberedRange(int first, int last) {
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << numbered(n);
    return texts;
}

/// One control created through the plugin inside a shown host window. Timer1
/// is stopped: the tests give the ticks themselves.
class TellarineFixture {
public:
    // Builds the control through the loader with m_host as parent; on failure m_control stays
    // null, isLoaded() is false and init() reports m_error.
    TellarineFixture() {
        const ControlLoader::Result result =
            ControlLoader(QStringLiteral(PELLORIN_PROGRAM_DIR)).create(TellarineClassName, &m_host);
        m_control = result.control;
        m_error = result.error;
        if (!m_control)
            return;
        // The cast is null when the widget does not implement TellarineInterface; isLoaded() needs
        // both pointers set.
        m_messages = qobject_cast<TellarineInterface*>(m_control);
        m_control->setObjectName(QStringLiteral("Tellarine1"));
        // Must run after a successful load; timer1TicksOnItsOwn starts it again to check the
        // control's own clock.
        timer1()->stop();
        // The host is sized to the control's preferred size before being shown, so it is laid out
        // when the cells are read or grabbed.
        m_host.resize(m_control->sizeHint());
        m_host.show();
    }

    bool isLoaded() const { return m_control && m_messages; }
    QString error() const { return m_error; }
    QWidget* control() const { return m_control; }
    // Looked up by object name on every call instead of being cached.
    QTimer* timer1() const { return m_control->findChild<QTimer*>(QStringLiteral("Timer1")); }

    // Without a colour the control picks its own, which firstMessageOnBottomRowInRed reads back as
    // 255.
    void add(const QString& text) { m_messages->AddText(text); }
    void add(const QString& text, qint32 colour) { m_messages->AddText(text, colour); }
    // Each add may block once the ring holds RingHolds messages, so large ranges only return while
    // ticks keep coming.
    void addNumbered(int first, int last) {
        for (int n = first; n <= last; ++n)
            add(numbered(n));
    }

    /// One tick of Timer1.
    void tick() { QMetaObject::invokeMethod(m_control, "onTimer1Tick", Qt::DirectConnection); }
    /// Ticks until nothing is pending, recording what each tick brought to the bottom row.
    QStringList drain() {
        // The loop needs each tick to lower lTotalQueued; the list holds one entry per tick, in
        // the order shown.
        QStringList shown;
        while (pending() > 0) {
            tick();
            shown << bottomRowText();
        }
        return shown;
    }
    // With nothing else queued, one tick puts text on the bottom row, which the reuse and scroll
    // tests depend on.
    void show(const QString& text) {
        add(text);
        tick();
    }

    // lTotalQueued counts messages not yet shown, including those whose AddText call is still
    // waiting for room.
    int pending() const { return m_control->property("lTotalQueued").toInt(); }
    QWidget* strip() const { return m_control->findChild<QWidget*>(QStringLiteral("fraMessages")); }
    // Scrolling and new lines move this Top, while each cell keeps its own Top within the strip;
    // rowOf adds the two.
    int stripTop() const { return strip()->property("Top").toInt(); }
    // Cells are named like a control array, "Messages(0)", "Messages(1)", ...; null past the last
    // index, which is what ends every scan below.
    QWidget* cell(int i) const {
        return m_control->findChild<QWidget*>(QStringLiteral("Messages(%1)").arg(i));
    }
    // The cell's Text property, which carries the message exactly as given to AddText.
    QString cellText(int i) const { return cell(i)->property("Text").toString(); }
    int cellLeft(int i) const { return cell(i)->property("Left").toInt(); }
    /// A cell's top within the viewport.
    int rowOf(int i) const { return stripTop() + cell(i)->property("Top").toInt(); }

    /// The cell showing text (the newest such), or -1.
    int cellShowing(const QString& text) const {
        // The scan stops at the first missing index, so with no cells at all the result is -1.
        for (int i = 0; cell(i); ++i)
            if (cellText(i) == text)
                return i;
        return -1;
    }
    // The marker text keeps "no cell there" apart from a cell that is present but blank, which is
    // what the bottom row shows before the first tick.
    QString bottomRowText() const {
        for (int i = 0; cell(i); ++i)
            if (rowOf(i) == BottomRow)
                return cellText(i);
        return QStringLiteral("<no cell on the bottom row>");
    }
    /// Texts of the rows wholly inside the viewport, top to bottom.
    QStringList visibleTexts() const {
        // 4600 is the default LinesOnScreen of 20 times the 230-twip row; BottomRow 4370 plus 230
        // ends exactly on 4600, so the bottom row still counts as wholly inside.
        const int viewportHeight = 4600;
        const int rowHeight = 230;
        // Keyed by row, so values() come out top to bottom; a second cell on the same row would
        // replace the first.
        QMap<int, QString> byRow;
        for (int i = 0; cell(i); ++i)
            if (rowOf(i) >= 0 && rowOf(i) + rowHeight <= viewportHeight)
                byRow.insert(rowOf(i), cellText(i));
        return byRow.values();
    }

    // The button is found by object name; a failed QVERIFY here records the failure and returns
    // from press.
    void press(const char* button) {
        auto* pushButton = m_control->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY(pushButton);
        QTest::mouseClick(pushButton, Qt::LeftButton);
    }

private:
    QWidget m_host;
    QPointer<QWidget> m_control;
    TellarineInterface* m_messages = nullptr;
    QString m_error;
};

/// Records every value a twips property (Left, Top) of obj takes.
class PropertyRecorder {
public:
    // Spies on the property's NOTIFY signal; values() reads the new value from that signal's first
    // argument, so the property needs such a signal.
    PropertyRecorder(QObject* obj, const char* property)
        : m_spy(obj, obj->metaObject()
                         ->property(obj->metaObject()->indexOfProperty(property))
                         .notifySignal()) {}

    // Only changes made after the recorder was built are listed, which is why the tests create
    // recorders just before the tick.
    QList<int> values() const {
        QList<int> seen;
        for (const QList<QVariant>& arguments : m_spy)
            seen << arguments.at(0).toInt();
        return seen;
    }

private:
    QSignalSpy m_spy;
};

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so every case
// starts with a freshly loaded control.
class TestPellorin : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults_data();
    void defaults();
    void timer1TicksOnItsOwn();
    void firstMessageOnBottomRowInRed();
    void messagesAreDrawnInTheirColour_data();
    void messagesAreDrawnInTheirColour();
    void slideIn_data();
    void slideIn();
    void backlogDuringSlideEndsIt();
    void cellsAreReusedWithoutLinesJumping();
    void linesReachAssistiveTechnologyInReadingOrder();
    void scrollButtonsStopAtTheirLimits_data();
    void scrollButtonsStopAtTheirLimits();
    void scrollingBackShowsOlderLines();
    void newMessageReturnsToNewestLine_data();
    void newMessageReturnsToNewestLine();
    void fullRingBlocksUntilATickAndBurstIsShownInOrder();
    void waitingCallersKeepTheirOrder();
    void fullRingInsideTheTickDoesNotHang();
    void settingsTheLayoutCannotHoldAreRefused_data();
    void settingsTheLayoutCannotHoldAreRefused();

private:
    // Owning the fixture lets cleanup destroy the host, and the control with it, between cases.
    std::unique_ptr<TellarineFixture> m_t;
};

void TestPellorin::init() {
    m_t = std::make_unique<TellarineFixture>();
    // A failure here makes Qt Test skip the test function, with the loader's error as the message.
    QVERIFY2(m_t->isLoaded(), qPrintable(m_t->error()));
}

void TestPellorin::cleanup() {
    m_t.reset();
}

// Each row names a property read by name from the control, and the default value it should have
// straight after loading.
void TestPellorin::defaults_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::newRow("NumberofLines") << QByteArray("NumberofLines") << 30;
    QTest::newRow("LinesOnScreen") << QByteArray("LinesOnScreen") << 20;
    QTest::newRow("MessageHeight") << QByteArray("MessageHeight") << 230;
    QTest::newRow("MessageWidth") << QByteArray("MessageWidth") << 4515;
    QTest::newRow("MessageLeft") << QByteArray("MessageLeft") << 0;
    QTest::newRow("VerticalScrollSpeed") << QByteArray("VerticalScrollSpeed") << 1;
    QTest::newRow("HorizontalScrollSpeed") << QByteArray("HorizontalScrollSpeed") << 200;
    QTest::newRow("lTotalQueued") << QByteArray("lTotalQueued") << 0;
}

void TestPellorin::defaults() {
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    // An invalid QVariant means the control exposes no such property; the check reports the
    // property name.
    const QVariant actual = m_t->control()->property(property.constData());
    QVERIFY2(actual.isValid(), property.constData());
    QCOMPARE(actual.toInt(), value);
}

void TestPellorin::timer1TicksOnItsOwn() {
    // At 500 ms a tick, the 10 s wait leaves room for many ticks while the message reaches the
    // bottom row.
    QCOMPARE(m_t->timer1()->interval(), 500);
    m_t->timer1()->start();
    m_t->add(QStringLiteral("shown by the control's own clock"));
    QTRY_COMPARE_WITH_TIMEOUT(m_t->bottomRowText(),
                              QStringLiteral("shown by the control's own clock"), 10000);
    QCOMPARE(m_t->pending(), 0);
}

void TestPellorin::firstMessageOnBottomRowInRed() {
    // Before any tick the message is only queued: pending is 1 and the bottom-row cell exists but
    // is blank.
    m_t->add(QStringLiteral("first"));
    QCOMPARE(m_t->pending(), 1);
    QCOMPARE(m_t->bottomRowText(), QString());
    m_t->tick();
    QCOMPARE(m_t->pending(), 0);

    const int cell = m_t->cellShowing(QStringLiteral("first"));
    QCOMPARE(cell, Lines - 1);
    QCOMPARE(m_t->rowOf(cell), BottomRow);
    QCOMPARE(m_t->cellLeft(cell), RestLeft);
    // 255 is pure red in the 0x00BBGGRR order checked by messagesAreDrawnInTheirColour.
    QCOMPARE(m_t->cell(cell)->property("Colour").toInt(), 255);

    // 18 entries: 17 blank cells lie wholly inside the viewport above the cell showing "first".
    QStringList expected(17, QString());
    expected << QStringLiteral("first");
    QCOMPARE(m_t->visibleTexts(), expected);
}

// Colours are 0x00BBGGRR: 65280 = 0x00FF00 is green, 16711680 = 0xFF0000 is blue, and 0x123456
// draws red 0x56, green 0x34, blue 0x12.
void TestPellorin::messagesAreDrawnInTheirColour_data() {
    QTest::addColumn<bool>("colourGiven");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("drawn");
    QTest::newRow("omitted is pure red") << false << 0 << QColor(255, 0, 0);
    QTest::newRow("green 65280") << true << 65280 << QColor(0, 255, 0);
    QTest::newRow("blue 16711680") << true << 16711680 << QColor(0, 0, 255);
    QTest::newRow("0x00BBGGRR order") << true << 0x123456 << QColor(0x56, 0x34, 0x12);
}

void TestPellorin::messagesAreDrawnInTheirColour() {
    QFETCH(bool, colourGiven);
    QFETCH(int, colour);
    QFETCH(QColor, drawn);
    // The markup has to come back unchanged in Text; wide letters give the glyphs solid strokes to
    // sample.
    const QString text = QStringLiteral("MMMM WWWW <b>not bold</b>");
    if (colourGiven)
        m_t->add(text, colour);
    else
        m_t->add(text);
    m_t->tick();

    QWidget* cell = m_t->cell(m_t->cellShowing(text));
    QCOMPARE(cell->property("Text").toString(), text);
    QCOMPARE(cell->property("Colour").toInt(), colourGiven ? colour : 255);

    // Solid strokes of the glyphs carry the colour itself; the rest of the
    // cell is background or blends of the two.
    const QImage image = cell->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Counts pixels exactly equal to the expected colour; a single one passes the check.
    int exact = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            exact += QColor(image.pixel(x, y)) == drawn ? 1 : 0;
    QVERIFY2(exact > 0, qPrintable(drawn.name()));
}

// The cut-off is the backlog left after the tick: 9 still pending allows the slide, 10 or more
// places the line at once.
void TestPellorin::slideIn_data() {
    QTest::addColumn<int>("pendingWhenShown");
    QTest::addColumn<bool>("slides");
    QTest::newRow("nothing else pending") << 0 << true;
    QTest::newRow("9 pending") << 9 << true;
    QTest::newRow("10 pending") << 10 << false;
    QTest::newRow("500 pending") << 500 << false;
}

void TestPellorin::slideIn() {
    QFETCH(int, pendingWhenShown);
    QFETCH(bool, slides);
    // 1 + pendingWhenShown messages are added, so after the one tick exactly pendingWhenShown
    // remain, as checked below.
    m_t->addNumbered(1, 1 + pendingWhenShown);
    const int cell = Lines - 1;
    // The tick runs the whole slide before returning, so recorders made now see each Left and Top
    // it passes through.
    PropertyRecorder lefts(m_t->cell(cell), "Left");
    PropertyRecorder tops(m_t->strip(), "Top");
    const int stripBefore = m_t->stripTop();

    m_t->tick();

    QCOMPARE(m_t->pending(), pendingWhenShown);
    QList<int> expected{EntryLeft};
    if (slides) {
        // 22 steps of 200 from 4515 down to 115, then the left edge.
        for (int step = 1; step <= 22; ++step)
            expected << EntryLeft - 200 * step;
        // One more step would give -85, beyond the rest position, so the cell jumps to RestLeft.
        QCOMPARE(expected.last(), 115);
    }
    expected << RestLeft;
    QCOMPARE(lefts.values(), expected);

    // The column rises one line either way; animated by 1 twip, or at once.
    QCOMPARE(m_t->stripTop(), stripBefore - Pitch);
    // At the default VerticalScrollSpeed of 1 the strip rises 255 times by one twip; without the
    // slide it moves once by the full pitch.
    QCOMPARE(tops.values().size(), slides ? Pitch : 1);
    QCOMPARE(m_t->rowOf(cell), BottomRow);
}

void TestPellorin::backlogDuringSlideEndsIt() {
    m_t->add(QStringLiteral("sliding"));
    const int cell = Lines - 1;
    PropertyRecorder lefts(m_t->cell(cell), "Left");
    // Ten messages arrive while the slide lets events run at 3915.
    bool added = false;
    // A zero-interval timer fires whenever the running tick lets events through; the added flag
    // limits it to a single batch.
    QTimer burst;
    burst.setInterval(0);
    QObject::connect(&burst, &QTimer::timeout, [&] {
        // 3915 is three 200-twip steps in from 4515.
        if (!added && m_t->cellLeft(cell) == 3915) {
            added = true;
            m_t->addNumbered(1, 10);
        }
    });
    burst.start();

    m_t->tick();

    QVERIFY(added);
    // One more step to 3715 follows the burst, then the ten pending messages, the same cut-off as
    // in slideIn, end the slide at RestLeft.
    QCOMPARE(lefts.values(), (QList<int>{4515, 4315, 4115, 3915, 3715, RestLeft}));
    // The tick took "sliding" from the queue, so only the ten new messages remain.
    QCOMPARE(m_t->pending(), 10);
}

void TestPellorin::cellsAreReusedWithoutLinesJumping() {
    QWidget* firstCell = nullptr;
    // 65 messages wrap the 30 cells twice and then some, crossing both strip resets.
    for (int n = 1; n <= 2 * Lines + 5; ++n) {
        m_t->show(numbered(n));
        // The newest line is on the bottom row and each older one a line
        // higher, as far back as the cells reach: nothing jumps at a reset.
        for (int age = 0; age < qMin(n, Lines); ++age) {
            const int cell = m_t->cellShowing(numbered(n - age));
            QVERIFY2(cell >= 0, qPrintable(numbered(n - age)));
            QCOMPARE(m_t->rowOf(cell), BottomRow - age * Pitch);
        }
        // Message n-30 shared a cell with message n, so its text is gone once n is shown.
        if (n > Lines)
            QCOMPARE(m_t->cellShowing(numbered(n - Lines)), -1);
        if (n == 1)
            firstCell = m_t->cell(m_t->cellShowing(numbered(1)));
        // Message 31 reuses the cell of message 1, the first cell filled.
        if (n == Lines + 1)
            QCOMPARE(m_t->cell(m_t->cellShowing(numbered(n))), firstCell);
        // At n = 30 and n = 60 the strip Top is back at StripStart.
        if (n % Lines == 0)
            QCOMPARE(m_t->stripTop(), StripStart);
    }
}

void TestPellorin::linesReachAssistiveTechnologyInReadingOrder() {
    // Has to come before any query, or no accessible interfaces are built.
    QAccessible::setActive(true);
    // Past a full ring, so the cells' order as children no longer matches
    // the order on screen.
    for (int n = 1; n <= Lines + 3; ++n)
        m_t->show(numbered(n));
    QAccessibleInterface* log = QAccessible::queryAccessibleInterface(m_t->control());
    QVERIFY(log);
    QCOMPARE(log->text(QAccessible::Name), "Messages");
    // 33 messages in 30 cells leave messages 4 to 33 in the Description, oldest first, one per
    // line.
    QCOMPARE(log->text(QAccessible::Description).split('\n'), numberedRange(4, Lines + 3));
    // Each line is also a child read by its text.
    const int newest = m_t->cellShowing(numbered(Lines + 3));
    QVERIFY(newest >= 0);
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(m_t->cell(newest));
    QCOMPARE(cell->text(QAccessible::Name), numbered(Lines + 3));
    // Each scroll button needs a non-empty accessible name.
    for (const char* button : {"cmdUp", "cmdDown"}) {
        QAccessibleInterface* scroll =
            QAccessible::queryAccessibleInterface(m_t->control()->findChild<QPushButton*>(button));
        QVERIFY(!scroll->text(QAccessible::Name).isEmpty());
    }
}

// stepsBack is shown + 1 up to a full set of cells, e.g. 12 shown gives 13 steps; once cells are
// reused it stays at Lines + 1 = 31.
void TestPellorin::scrollButtonsStopAtTheirLimits_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("stepsBack");
    QTest::newRow("nothing shown yet") << 0 << 1;
    QTest::newRow("one shown") << 1 << 2;
    QTest::newRow("12 shown") << 12 << 13;
    QTest::newRow("all cells used") << Lines << Lines + 1;
    QTest::newRow("cells reused") << Lines + 7 << Lines + 1;
}

void TestPellorin::scrollButtonsStopAtTheirLimits() {
    QFETCH(int, shown);
    QFETCH(int, stepsBack);
    m_t->addNumbered(1, shown);
    // Drained first, so the strip is at the newest line before any button is pressed.
    m_t->drain();
    const int newest = m_t->stripTop();

    // At the newest line cmdDown has nowhere to go and leaves the strip where it is.
    m_t->press("cmdDown");
    QCOMPARE(m_t->stripTop(), newest);

    // Three presses beyond the limit check that cmdUp stops there.
    for (int press = 0; press < stepsBack + 3; ++press)
        m_t->press("cmdUp");
    // Each cmdUp raises the strip's Top by one pitch, bringing one older line into view.
    QCOMPARE(m_t->stripTop(), newest + stepsBack * Pitch);

    for (int press = 0; press < stepsBack + 3; ++press)
        m_t->press("cmdDown");
    QCOMPARE(m_t->stripTop(), newest);
}

void TestPellorin::scrollingBackShowsOlderLines() {
    // 25 messages leave messages 8 to 25 on the 18 rows wholly in view; seven cmdUp presses move
    // the view to messages 1 to 18.
    m_t->addNumbered(1, 25);
    m_t->drain();
    QCOMPARE(m_t->visibleTexts(), numberedRange(8, 25));
    for (int press = 0; press < 7; ++press)
        m_t->press("cmdUp");
    QCOMPARE(m_t->visibleTexts(), numberedRange(1, 18));
}

void TestPellorin::newMessageReturnsToNewestLine_data() {
    QTest::addColumn<int>("stepsBack");
    QTest::newRow("one step") << 1;
    QTest::newRow("three steps") << 3;
    QTest::newRow("as far as it goes") << 6;
}

// Five messages allow at most six steps back, by the shown + 1 rule of
// scrollButtonsStopAtTheirLimits.
void TestPellorin::newMessageReturnsToNewestLine() {
    QFETCH(int, stepsBack);
    m_t->addNumbered(1, 5);
    m_t->drain();
    for (int press = 0; press < stepsBack; ++press)
        m_t->press("cmdUp");
    QVERIFY(m_t->bottomRowText() != numbered(5));

    // A new line arriving while scrolled back returns the view to the newest line before placing
    // it.
    m_t->show(numbered(6));

    QCOMPARE(m_t->rowOf(m_t->cellShowing(numbered(6))), BottomRow);
    QCOMPARE(m_t->rowOf(m_t->cellShowing(numbered(5))), BottomRow - Pitch);
    const int newest = m_t->stripTop();
    // cmdDown then has no effect, which shows the view really is at the newest line.
    m_t->press("cmdDown");
    QCOMPARE(m_t->stripTop(), newest);
}

void TestPellorin::fullRingBlocksUntilATickAndBurstIsShownInOrder() {
    // 10000 messages is well beyond the 4095 the ring holds, so most calls have to wait.
    constexpr int Burst = 10000;
    // Ticks come whenever the caller lets events run; they are counted, so a
    // call that returns without waiting for one shows zero.
    int ticks = 0;
    QStringList shown;
    QTimer clock;
    clock.setInterval(0);
    // Each timeout is one tick plus a record of what it brought to the bottom row.
    QObject::connect(&clock, &QTimer::timeout, [&] {
        m_t->tick();
        ++ticks;
        shown << m_t->bottomRowText();
    });
    clock.start();

    for (int n = 1; n <= Burst; ++n) {
        const int ticksBefore = ticks;
        m_t->add(numbered(n));
        const int ticksDuring = ticks - ticksBefore;
        // The ring holds 4095; each further message waits for exactly one tick.
        if (ticksDuring != (n <= RingHolds ? 0 : 1))
            QFAIL(qPrintable(
                QStringLiteral("%1 ticks while adding message %2").arg(ticksDuring).arg(n)));
        // Once full, pending stays at 4095: each tick takes one message and the waiting call adds
        // one.
        if (m_t->pending() != qMin(n, RingHolds))
            QFAIL(qPrintable(
                QStringLiteral("%1 pending after message %2").arg(m_t->pending()).arg(n)));
    }
    clock.stop();
    // The 4095 still queued when the loop ends are shown by drain and appended in order.
    shown << m_t->drain();

    QCOMPARE(shown.size(), Burst);
    QCOMPARE(shown, numberedRange(1, Burst));
}

void TestPellorin::waitingCallersKeepTheirOrder() {
    m_t->addNumbered(1, RingHolds);
    // While the first caller waits, a second one arrives (as a dispatcher
    // tick would) and waits too; only then do ticks free room.
    bool secondAdded = false;
    // Fires inside the event loop the first waiting add runs, so this second add starts while the
    // first is still waiting.
    QTimer::singleShot(0, [&] {
        m_t->add(QStringLiteral("second waiting"));
        secondAdded = true;
    });
    bool bothWaiting = false;
    QStringList shown;
    QTimer clock;
    clock.setInterval(0);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        // Pending counts waiting callers, so 4097 means both have queued; the flag latches so
        // later ticks carry on.
        bothWaiting = bothWaiting || m_t->pending() == RingHolds + 2;
        if (bothWaiting) {
            m_t->tick();
            shown << m_t->bottomRowText();
        }
    });
    clock.start();
    // Blocks until a tick frees room; the clock only ticks once both calls are waiting.
    m_t->add(QStringLiteral("first waiting"));
    clock.stop();
    QVERIFY(bothWaiting);
    QVERIFY(secondAdded);

    shown << m_t->drain();
    // The first caller's message is shown before the second's, even though the second call began
    // inside the first.
    QCOMPARE(shown, numberedRange(1, RingHolds)
                        << QStringLiteral("first waiting") << QStringLiteral("second waiting"));
}

void TestPellorin::fullRingInsideTheTickDoesNotHang() {
    m_t->addNumbered(1, RingHolds);
    // The tick lets events run before it takes a message; messages added
    // there would wait for a tick that cannot come until they return.
    QTimer::singleShot(0, [&] {
        m_t->add(QStringLiteral("added inside the tick 1"));
        m_t->add(QStringLiteral("added inside the tick 2"));
    });
    // The single shot fires inside this tick, before it takes a message; these adds have to return
    // without waiting.
    m_t->tick();
    QCOMPARE(m_t->bottomRowText(), numbered(1));
    // The tick took message 1 and the two adds went in anyway: 4095 - 1 + 2 = 4096, one more than
    // RingHolds.
    QCOMPARE(m_t->pending(), RingHolds - 1 + 2);

    // Message 1 was shown by the tick above, so it starts the list before the drained rest.
    QStringList shown{numbered(1)};
    shown << m_t->drain();
    QCOMPARE(shown, numberedRange(1, RingHolds) << QStringLiteral("added inside the tick 1")
                                                << QStringLiteral("added inside the tick 2"));
}

// Rows either take the new value or keep the old one with a warning containing "refused";
// NumberofLines 47 is accepted and 48 refused.
void TestPellorin::settingsTheLayoutCannotHoldAreRefused_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("no lines") << QByteArray("NumberofLines") << 0 << false;
    QTest::newRow("ten lines") << QByteArray("NumberofLines") << 10 << true;
    QTest::newRow("strip height 32660") << QByteArray("NumberofLines") << 47 << true;
    QTest::newRow("strip height 33350") << QByteArray("NumberofLines") << 48 << false;
    QTest::newRow("no vertical step") << QByteArray("VerticalScrollSpeed") << 0 << false;
    QTest::newRow("vertical step 7") << QByteArray("VerticalScrollSpeed") << 7 << true;
    QTest::newRow("no horizontal step") << QByteArray("HorizontalScrollSpeed") << 0 << false;
    QTest::newRow("backward horizontal step")
        << QByteArray("HorizontalScrollSpeed") << -200 << false;
    QTest::newRow("negative row height") << QByteArray("MessageHeight") << -230 << false;
    QTest::newRow("row height 100") << QByteArray("MessageHeight") << 100 << true;
    // 40000 is above 32767, the largest signed 16-bit value.
    QTest::newRow("width beyond 16 bits") << QByteArray("MessageWidth") << 40000 << false;
    QTest::newRow("left edge 300") << QByteArray("MessageLeft") << 300 << true;
    // 200 rows of 230 twips would make a 46000-twip viewport, above 32767.
    QTest::newRow("viewport beyond 16 bits") << QByteArray("LinesOnScreen") << 200 << false;
}

void TestPellorin::settingsTheLayoutCannotHoldAreRefused() {
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    QWidget* control = m_t->control();
    // Read first, so a refused write can be shown to leave the old value.
    const int before = control->property(property.constData()).toInt();
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    control->setProperty(property.constData(), value);
    QCOMPARE(control->property(property.constData()).toInt(), accepted ? value : before);

    // Whatever was written, the control keeps working through a cell reuse.
    const int lines = control->property("NumberofLines").toInt();
    // lines + 3 messages force three cells to be reused.
    m_t->addNumbered(1, lines + 3);
    const QStringList shown = m_t->drain();
    QCOMPARE(shown.size(), lines + 3);
    const int newest = m_t->cellShowing(numbered(lines + 3));
    QVERIFY(newest >= 0);
    // The newest line rests at MessageLeft, so an accepted left edge such as 300 is applied to
    // reused cells.
    QCOMPARE(m_t->cellLeft(newest), control->property("MessageLeft").toInt());
    // No cell exists past index NumberofLines - 1.
    QVERIFY(!m_t->cell(lines));
}

// The generated main creates a QApplication, which the widgets need.
QTEST_MAIN(TestPellorin)
#include "tst_pellorin.moc"
