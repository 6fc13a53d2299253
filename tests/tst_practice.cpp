// Spell practice: the sweep's timing driven by a clock the test advances
// (no sleeps), the presses and the full row as tables, closing in the middle
// of a press, and the window opened from the real game screen.
#include "CarriedPages.h"
#include "ClientContext.h"
#include "GameLobby.h"
#include "GameTabs.h"
#include "InformationPanel.h"
#include "MapPart.h"
#include "PracticeSweep.h"
#include "SlotPicture.h"
#include "Twips.h"
#include "VitalsPanel.h"
#include "frmGame.h"
#include "frmPractice.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// A clock that runs only when the test advances it. Its holds take no
/// time; they are logged, and a test may act inside one, as a player whose
/// click is queued while the thread is held.
class ManualClock : public PracticeClock {
public:
    struct Log {
        QList<int> holds;
        std::function<void()> duringHold;
    };
    explicit ManualClock(std::shared_ptr<Log> log)
        : m_log(std::move(log)) {}

    void setInterval(int ms) override { m_interval = ms; }
    int interval() const override { return m_interval; }
    void start() override {
        m_active = true;
        m_sinceTick = 0;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void hold(int ms) override {
        m_log->holds.append(ms);
        if (auto act = std::exchange(m_log->duringHold, nullptr))
            act();
    }

    /// ms milliseconds pass: a tick at every whole interval while running.
    void advance(int ms) {
        for (int k = 0; k < ms && m_active; ++k) {
            if (++m_sinceTick >= m_interval) {
                m_sinceTick = 0;
                tick();
            }
        }
    }

private:
    std::shared_ptr<ManualClock::Log> m_log;
    int m_interval = 0;
    int m_sinceTick = 0;
    bool m_active = false;
};

/// The window alone on a manual clock, the game screen's mana and the
/// sounds it plays recorded.
struct Practice {
    Practice(int mana, int maximum) {
        frmPractice::Needs needs;
        needs.mana = mana;
        needs.manaMaximum = maximum;
        needs.setGameMana = [this](int value) { gameMana.append(value); };
        needs.playSound = [this](const QString& sound) { sounds.append(sound); };
        needs.clock = std::make_unique<ManualClock>(log);
        window = std::make_unique<frmPractice>(std::move(needs));
        window->startSweep();
    }
    ManualClock& clock() { return static_cast<ManualClock&>(window->Timer1()); }
    /// Runs the sweep until the bar shows value (at most one sweep there and back).
    bool sweepTo(int value) {
        for (int guard = 0; guard < 4 * PracticeSweep::BarMaximum; ++guard) {
            if (window->pBarSkill()->value() == value)
                return true;
            clock().advance(clock().interval());
        }
        return false;
    }
    void press() { QTest::mousePress(window->cmdStopSpell(), Qt::LeftButton); }
    QList<bool> lamps() const {
        QList<bool> on;
        for (int k = 1; k <= PracticeSweep::FullRow; ++k)
            on.append(window->LedDisplay(k)->isOn());
        return on;
    }

    std::shared_ptr<ManualClock::Log> log = std::make_shared<ManualClock::Log>();
    QList<int> gameMana;
    QStringList sounds;
    std::unique_ptr<frmPractice> window;
};

QList<bool> lit(int count) {
    QList<bool> on;
    for (int k = 1; k <= PracticeSweep::FullRow; ++k)
        on.append(k <= count);
    return on;
}

QByteArray carriedWeapon(const QByteArray& id) {
    return "1|" + id + "@WEAPONS!Short sword\xAC" "0%80+12$0";
}

} // namespace

class TestPractice : public QObject {
    Q_OBJECT
private slots:
    // the window on a manual clock
    void sweepInterval_data();
    void sweepInterval();
    void sweepTiming_data();
    void sweepTiming();
    void pressAtTheBar_data();
    void pressAtTheBar();
    void aFullRowRaisesTheMana_data();
    void aFullRowRaisesTheMana();
    void aMissPutsOutTheLamps();
    void aPressDuringAPressOnlyRestartsTheBar();
    void closingStopsTheSweep();

    // opened from the game screen
    void openingNeedsASelectionAndALivingPlayer();
    void openedFromTheGameScreen();
    void leavingTheGameClosesThePractice();
};

// ---- the window on a manual clock

void TestPractice::sweepInterval_data() {
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("interval");
    QTest::newRow("no mana runs as 1") << 0 << 50;
    QTest::newRow("below 0 runs as 1") << -7 << 50;
    QTest::newRow("10") << 10 << 5;
    QTest::newRow("4: 12.5 halves to even") << 4 << 12;
    QTest::newRow("20: 2.5 halves to even") << 20 << 2;
    QTest::newRow("30: 1.67") << 30 << 2;
    QTest::newRow("34 reaches 1 ms") << 34 << 1;
    QTest::newRow("100: 0.5 would be 0") << 100 << 1;
}

void TestPractice::sweepInterval() {
    QFETCH(int, power);
    QFETCH(int, interval);
    QCOMPARE(PracticeSweep::intervalFor(power), interval);
}

void TestPractice::sweepTiming_data() {
    QTest::addColumn<int>("mana");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<int>("bar");
    QTest::addColumn<bool>("up");
    // The bar opens at 12, going up.
    QTest::newRow("10 mana: a step every 5 ms") << 10 << 50 << 22 << true;
    QTest::newRow("10 mana: not yet the next step") << 10 << 54 << 22 << true;
    QTest::newRow("no mana: a step every 50 ms") << 0 << 50 << 13 << true;
    QTest::newRow("no mana: 49 ms is no step") << 0 << 49 << 12 << true;
    QTest::newRow("75 mana: still one unit") << 75 << 10 << 22 << true;
    QTest::newRow("76 mana: two units a tick") << 76 << 10 << 32 << true;
    QTest::newRow("turns at the top") << 10 << 5 * 38 << 50 << false;
    QTest::newRow("then down") << 10 << 5 * 40 << 48 << false;
    QTest::newRow("turns at the bottom") << 10 << 5 * (38 + 50) << 0 << true;
    QTest::newRow("then up again") << 10 << 5 * (38 + 51) << 1 << true;
}

void TestPractice::sweepTiming() {
    QFETCH(int, mana);
    QFETCH(int, elapsedMs);
    QFETCH(int, bar);
    QFETCH(bool, up);
    Practice practice(mana, 1000);
    QCOMPARE(practice.window->pBarSkill()->value(), PracticeSweep::BarAtOpening);
    QVERIFY(practice.clock().isActive());
    practice.clock().advance(elapsedMs);
    QCOMPARE(practice.window->pBarSkill()->value(), bar);
    QCOMPARE(practice.window->sweep().goingUp(), up);
    QVERIFY(practice.sounds.isEmpty());
}

void TestPractice::pressAtTheBar_data() {
    QTest::addColumn<int>("bar");
    QTest::addColumn<bool>("hit");
    QTest::newRow("8 misses") << 8 << false;
    QTest::newRow("9 hits") << 9 << true;
    QTest::newRow("10 hits") << 10 << true;
    QTest::newRow("11 hits") << 11 << true;
    QTest::newRow("12 misses") << 12 << false;
}

void TestPractice::pressAtTheBar() {
    QFETCH(int, bar);
    QFETCH(bool, hit);
    Practice practice(10, 1000);
    // One hit already lit: a hit lights the second lamp, a miss puts it out.
    QVERIFY(practice.sweepTo(10));
    practice.press();
    QCOMPARE(practice.lamps(), lit(1));

    QVERIFY(practice.sweepTo(bar));
    const bool upBefore = practice.window->sweep().goingUp();
    practice.press();
    QCOMPARE(practice.sounds.last(), hit ? QString("hit.wav") : QString("miss.wav"));
    QCOMPARE(practice.lamps(), lit(hit ? 2 : 0));
    QCOMPARE(practice.log->holds, (QList<int>{100, 100}));
    // The sweep starts again from 0, the same way, at the same speed.
    QCOMPARE(practice.window->cmdStopSpell()->text(), QString("Cast"));
    QCOMPARE(practice.window->pBarSkill()->value(), 0);
    QCOMPARE(practice.window->sweep().goingUp(), upBefore);
    QVERIFY(practice.clock().isActive());
    QCOMPARE(practice.clock().interval(), 5);
    QVERIFY(practice.gameMana.isEmpty());
}

void TestPractice::aFullRowRaisesTheMana_data() {
    QTest::addColumn<int>("mana");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("full");
    QTest::newRow("10 of 1000") << 10 << 1000 << 15 << false;
    QTest::newRow("98 of 100 stops at 100") << 98 << 100 << 100 << true;
    QTest::newRow("95 of 100 reaches 100") << 95 << 100 << 100 << true;
}

void TestPractice::aFullRowRaisesTheMana() {
    QFETCH(int, mana);
    QFETCH(int, maximum);
    QFETCH(int, after);
    QFETCH(bool, full);
    Practice practice(mana, maximum);
    QCOMPARE(practice.window->prgSpell()->value(), mana);
    QCOMPARE(practice.window->prgSpell()->maximum(), maximum);
    for (int k = 1; k < PracticeSweep::FullRow; ++k) {
        QVERIFY(practice.sweepTo(10));
        practice.press();
    }
    QCOMPARE(practice.lamps(), lit(4));
    QVERIFY(practice.gameMana.isEmpty());

    // The fifth hit lights the fifth lamp before the fanfare's wait.
    QList<bool> lampsDuringFanfare;
    QVERIFY(practice.sweepTo(10));
    practice.log->holds.clear();
    practice.log->duringHold = [&practice, &lampsDuringFanfare] {
        practice.log->duringHold = [&] { lampsDuringFanfare = practice.lamps(); };
    };
    practice.press();
    QCOMPARE(lampsDuringFanfare, lit(5));
    QCOMPARE(practice.sounds.mid(practice.sounds.size() - 2),
             (QStringList{"hit.wav", "levelup.wav"}));
    QCOMPARE(practice.log->holds, (QList<int>{100, 1000}));
    QCOMPARE(practice.lamps(), lit(0));
    QCOMPARE(practice.window->sweep().hits(), 0);
    QCOMPARE(practice.window->prgSpell()->value(), after);
    QCOMPARE(practice.gameMana, QList<int>{after});
    QCOMPARE(practice.window->lblTitle()->text(),
             full ? QString("Your Mana level is full") : QString("Practice Spells"));
    QCOMPARE(practice.clock().interval(), PracticeSweep::intervalFor(after));
}

void TestPractice::aMissPutsOutTheLamps() {
    Practice practice(10, 1000);
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(practice.sweepTo(11));
        practice.press();
    }
    QCOMPARE(practice.lamps(), lit(3));
    QVERIFY(practice.sweepTo(20));
    practice.press();
    QCOMPARE(practice.lamps(), lit(0));
    // The row starts again: four more hits are not yet a full row.
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(practice.sweepTo(9));
        practice.press();
    }
    QCOMPARE(practice.lamps(), lit(4));
    QVERIFY(practice.gameMana.isEmpty());
}

void TestPractice::aPressDuringAPressOnlyRestartsTheBar() {
    Practice practice(10, 1000);
    QVERIFY(practice.sweepTo(10));
    // A second click waits in the queue while the thread is held; the press
    // lets it through when it shows its lamps.
    practice.log->duringHold = [&practice] {
        QWidget* cast = practice.window->cmdStopSpell();
        QCoreApplication::postEvent(
            cast, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), cast->mapToGlobal(QPointF(5, 5)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    };
    practice.press();
    // Only one press was judged: one hit, one hold.
    QCOMPARE(practice.lamps(), lit(1));
    QCOMPARE(practice.log->holds, QList<int>{100});
    QCOMPARE(practice.sounds, QStringList{"hit.wav"});
    QCOMPARE(practice.window->cmdStopSpell()->text(), QString("Cast"));
    QVERIFY(practice.clock().isActive());
}

void TestPractice::closingStopsTheSweep() {
    {
        Practice practice(10, 1000);
        practice.window->show();
        QVERIFY(practice.clock().isActive());
        QTest::mouseClick(practice.window->cmdQuitPractice(), Qt::LeftButton);
        QVERIFY(!practice.window->isVisible());
        QVERIFY(!practice.clock().isActive());
    }
    {
        // Close taken while a press lets events through: the press must not
        // set the sweep going again behind the closed window.
        Practice practice(10, 1000);
        practice.window->show();
        QVERIFY(practice.sweepTo(10));
        practice.log->duringHold = [&practice] {
            QMetaObject::invokeMethod(practice.window->cmdQuitPractice(), "click",
                                      Qt::QueuedConnection);
        };
        practice.press();
        QVERIFY(!practice.window->isVisible());
        QVERIFY(!practice.clock().isActive());
    }
    {
        // The real timer too.
        frmPractice::Needs needs;
        needs.mana = 10;
        needs.manaMaximum = 100;
        frmPractice window(std::move(needs));
        window.show();
        window.startSweep();
        QVERIFY(window.Timer1().isActive());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.Timer1().isActive());
    }
}

// ---- opened from the game screen

namespace {

struct OnScreen {
    OnScreen() {
        if (!lobby.loggedIn || !lobby.startGame() || !lobby.sentExactly("WHEREAMI:#"))
            return;
        ready = lobby.serve("ITEMS-CARRIED:BOB~" + carriedWeapon("W1") + "^");
        game().practice().setClockFactory([log = log] { return std::make_unique<ManualClock>(log); });
    }
    GameModule& game() { return lobby.context->game(); }
    frmGame& screen() { return *lobby.screen(); }
    void selectWeapon() {
        QTest::mouseClick(screen().tabs().tabButton(1), Qt::LeftButton);
        QTest::mouseClick(screen().carriedPages()->CarriedItem(0), Qt::LeftButton);
    }
    /// Opens the practice; inside, `act` runs with the window up and must
    /// close it (the window is modal).
    bool practise(const std::function<void(frmPractice&)>& act) {
        bool opened = false;
        QTimer::singleShot(0, &screen(), [&] {
            if (frmPractice* window = game().practice().window()) {
                opened = true;
                act(*window);
            }
        });
        game().practice().open();
        // Whatever was opened is gone again.
        return opened && !game().practice().window();
    }

    GameLobby lobby{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    std::shared_ptr<ManualClock::Log> log = std::make_shared<ManualClock::Log>();
    bool ready = false;
};

} // namespace

void TestPractice::openingNeedsASelectionAndALivingPlayer() {
    OnScreen on;
    QVERIFY(on.ready);
    // Nothing selected.
    QVERIFY(!on.practise([](frmPractice& w) { w.reject(); }));
    // Dead: the server has told him he was killed.
    on.selectWeapon();
    QVERIFY(on.lobby.serve("KILLED:BOB^1~GRUB THE ORC KING"));
    QVERIFY(!on.practise([](frmPractice& w) { w.reject(); }));
    QVERIFY(on.lobby.sentExactly(""));
}

void TestPractice::openedFromTheGameScreen() {
    OnScreen on;
    QVERIFY(on.ready);
    VitalsPanel& vitals = on.screen().vitals();
    vitals.prgMana()->setRange(0, 100);
    vitals.addMana(98 - vitals.prgMana()->value());
    on.selectWeapon();
    on.screen().hideInformationPanel();

    QVERIFY(on.practise([&on, &vitals](frmPractice& window) {
        // The selection's information shows beside it.
        QVERIFY(on.screen().pctDisplay0()->isVisible());
        QVERIFY(window.isModal() && window.isVisible());
        QCOMPARE(window.parentWidget(), &on.screen());
        // Over the tab area, its top above the direction pad.
        QWidget* north = on.screen().mapPart()->directionButton(StepDirection::North);
        QCOMPARE(window.pos().y(),
                 north->mapToGlobal(QPoint(0, 0)).y() - twipsToPixels(830));
        QCOMPARE(window.pos().x(),
                 on.screen().tabs().Tellarine1()->mapToGlobal(QPoint(0, 0)).x() +
                     twipsToPixels(220));
        QCOMPARE(window.prgSpell()->value(), 98);
        QCOMPARE(window.prgSpell()->maximum(), 100);
        // A refill meanwhile does not reach the practice; the row writes over it.
        vitals.addMana(1);
        auto& clock = static_cast<ManualClock&>(window.Timer1());
        QCOMPARE(clock.interval(), 1);
        for (int k = 0; k < PracticeSweep::FullRow; ++k) {
            for (int guard = 0; guard < 200 && window.pBarSkill()->value() != 10; ++guard)
                clock.advance(1);
            QTest::mousePress(window.cmdStopSpell(), Qt::RightButton);
        }
        QCOMPARE(vitals.prgMana()->value(), 100);
        QCOMPARE(vitals.prgMana()->format(), QString("Mana (100) "));
        QCOMPARE(window.lblTitle()->text(), QString("Your Mana level is full"));
        QTest::mouseClick(window.cmdQuitPractice(), Qt::LeftButton);
    }));
    // Nothing went to the server.
    QVERIFY(on.lobby.sentExactly(""));
}

void TestPractice::leavingTheGameClosesThePractice() {
    OnScreen on;
    QVERIFY(on.ready);
    on.selectWeapon();
    QPointer<frmPractice> seen;
    QVERIFY(on.practise([&on, &seen](frmPractice& window) {
        seen = &window;
        // The server ends the session while the practice is up.
        on.lobby.context->game().screen()->unload();
    }));
    QVERIFY(!seen);
    QVERIFY(!on.lobby.screen());
}

QTEST_MAIN(TestPractice)
#include "tst_practice.moc"
