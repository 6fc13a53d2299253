// The message dialog, its placement and answers, the sound slots and the
// entry-field colours, on real widgets.
#include "DialogAnswerer.h"
#include "FieldHighlight.h"
#include "GameScreen.h"
#include "GameStyle.h"
#include "MessageService.h"
#include "RaisedError.h"
#include "SessionState.h"
#include "SoundPlayer.h"
#include "TempHome.h"
#include "Twips.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

// Registers the palette's colour enum with Qt's meta-type system, so the data-driven readability
// test can hold it in a QTest column and read it back with QFETCH.
Q_DECLARE_METATYPE(gloomveil::style::Colour)

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

/// A sound backend that remembers what each slot was given; a sound plays
/// until the test stops it.
class RecordingSoundBackend : public SoundBackend {
public:
    // Returns the flag the test sets, so noSoundDevice can take the device away and give it back
    // between two checks.
    bool hasOutputDevice() const override { return device; }
    void load(int slot, const QString& path) override { loaded[slot] = path; }
    // A slot counts as playing until the test clears it or stop() is called, so the player sees a
    // slot as busy for as long as the test wants. Each call is also appended to plays, which keeps
    // the exact order in which slots were picked.
    void play(int slot, bool loop) override {
        playing[slot] = true;
        looping[slot] = loop;
        plays.append(slot);
    }
    void stop(int slot) override { playing[slot] = false; }
    // A slot counts as loaded once a non-empty path has been stored for it.
    bool isLoaded(int slot) const override { return !loaded[slot].isEmpty(); }
    bool isPlaying(int slot) const override { return playing[slot]; }

    bool device = true;
    // Each array is indexed by the slot number the player passes, so slots run from 0 to
    // SoundPlayer::SlotCount - 1.
    QString loaded[SoundPlayer::SlotCount];
    bool playing[SoundPlayer::SlotCount] = {};
    bool looping[SoundPlayer::SlotCount] = {};
    // Every play call in order, repeats included, which lets a test check which slot each sound
    // went to.
    QList<int> plays;
};

// Builds a sound player over a temporary home, with sound marked available and three files under
// sounds/. The backend is kept as a raw pointer so tests can read and change its state after the
// player has taken ownership.
struct SoundFixture {
    SoundFixture() {
        state.SoundAvailable = true;
        // Each file holds only the bytes "RIFF". The recording backend never opens them, so all
        // the player needs is for the file to exist.
        for (const char* name : {"poweroff.wav", "message.wav", "loop.wav"})
            home.write(QStringLiteral("sounds/") + QString::fromLatin1(name), "RIFF");
    }
    TempHome home;
    // folder is built from home and the player from folder, state and backend, so these members
    // must stay in this declaration order.
    HomeFolder folder = home.home();
    SessionState state;
    // The unique_ptr below hands ownership to the player. The raw pointer stays valid as long as
    // the fixture, and so the player, is alive.
    RecordingSoundBackend* backend = new RecordingSoundBackend;
    SoundPlayer player{folder, state, std::unique_ptr<SoundBackend>(backend)};
};

using style::contrastRatio;

/// What a reader sees of an area of a window as drawn: the contrast between
/// its ground (the commonest colour) and the colour that stands out most.
double drawnContrast(QWidget* window, const QRect& area) {
    // Grabs the area as it was actually painted, so the result reflects style sheets as well as
    // palettes.
    const QImage image = window->grab(area).toImage();
    QHash<QRgb, int> counts;
    // Counts how often each distinct colour occurs. OR-ing in 0xFF000000 makes every pixel opaque,
    // so colours that differ only in alpha are counted as one.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    // The ground is the most frequent colour. A tie is settled by the QHash iteration order.
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    // Starts at 1.0, so an area of a single colour returns 1.0. The result is the strongest
    // contrast of any colour against the ground, however few pixels that colour has.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor::fromRgb(ground), QColor::fromRgb(it.key())));
    return best;
}

} // namespace

class TestCoreUi : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void dialogShowsTheMessageAsPlainText();
    void placement_data();
    void placement();
    void dialogLandsWhereThePlacementSays();
    void gameQuitButtonIsLockedWhileTheDialogIsUp();
    void eventsKeepRunningWhileTheDialogIsUp();
    void soundSlots();
    void soundNamesAreLowerCasedAndMissingFilesRaise();
    void noSoundDevice();
    void fieldColours();
    void paletteTextIsReadable_data();
    void paletteTextIsReadable();
    void serverColoursMadeReadable_data();
    void serverColoursMadeReadable();
    void dialogsAreReadable_data();
    void dialogsAreReadable();
};

// Each row gives whether the dialog is Yes/No, the answers given in order, and what showMessage
// must return. Only an explicit No gives false.
void TestCoreUi::answers_data() {
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QList<Answer>>("given");
    QTest::addColumn<bool>("result");
    QTest::newRow("OK") << false << QList<Answer>{Answer::Ok} << true;
    QTest::newRow("OK by Enter") << false << QList<Answer>{Answer::Enter} << true;
    QTest::newRow("OK by Escape") << false << QList<Answer>{Answer::Escape} << true;
    QTest::newRow("OK by Space") << false << QList<Answer>{Answer::Space} << true;
    QTest::newRow("Yes") << true << QList<Answer>{Answer::Yes} << true;
    QTest::newRow("No") << true << QList<Answer>{Answer::No} << false;
    // In a Yes/No dialog, Escape and Enter both count as the affirmative answer, so showMessage
    // returns true.
    QTest::newRow("Escape means OK in Yes/No") << true << QList<Answer>{Answer::Escape} << true;
    QTest::newRow("Enter means OK in Yes/No") << true << QList<Answer>{Answer::Enter} << true;
    // Space does not close a Yes/No dialog; the No that follows does.
    QTest::newRow("Space ignored in Yes/No")
        << true << QList<Answer>{Answer::Space, Answer::No} << false;
}

void TestCoreUi::answers() {
    QFETCH(bool, yesNo);
    QFETCH(QList<Answer>, given);
    QFETCH(bool, result);
    MessageService dialogs;
    // The answerer acts on the dialog that showMessage opens. Afterwards texts() has one entry per
    // answer given, so the Space row shows that one dialog stayed open long enough to take the No
    // as well.
    DialogAnswerer answerer(given);
    QCOMPARE(dialogs.showMessage("x", yesNo), result);
    QCOMPARE(answerer.texts(), QStringList(given.size(), "x"));
}

void TestCoreUi::dialogShowsTheMessageAsPlainText() {
    MessageService dialogs;
    QString caption, label;
    // yesShown starts true, so the check at the end fails unless the timer actually looked at the
    // dialog.
    bool okShown = false, yesShown = true;
    // A zero-delay single shot runs once the modal dialog's own event loop is running. At that
    // point activeModalWidget() is the message dialog, which is read and then closed with Return.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        caption = dialog->windowTitle();
        auto* message = dialog->findChild<QLabel*>("lblMessage");
        label = message->text();
        QCOMPARE(message->textFormat(), Qt::PlainText);
        okShown = dialog->findChild<QLabel*>("lblOK")->isVisible();
        yesShown = dialog->findChild<QLabel*>("lblYes")->isVisible();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // The expected label shows that the outer spaces are trimmed and the CR becomes a newline. The
    // markup stays literal because the label's text format is plain.
    dialogs.showMessage("  <b>bold?</b>\rline two  ");
    QCOMPARE(caption, QString("Message From Ziv Ivozude"));
    QCOMPARE(label, QString("<b>bold?</b>\nline two"));
    QVERIFY(okShown);
    QVERIFY(!yesShown);
}

// All values are in twips. For the 12020 x 9060 lobby at the origin, zero offsets give its centre
// (6010, 4530), while offsets of (1000, 1000) place the dialog at exactly (1000, 1000) from the
// window's corner.
void TestCoreUi::placement_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<QPoint>("place");
    const QRect lobby(0, 0, 12020, 9060);
    QTest::newRow("centre") << lobby << 0 << 0 << QPoint(6010, 4530);
    QTest::newRow("offsets") << lobby << 1000 << 1000 << QPoint(1000, 1000);
    // Moving the window moves the centre with it: 3000 + 6010 = 7510 and 1500 + 4530 = 6030.
    QTest::newRow("moved window") << QRect(3000, 1500, 12020, 9060) << 0 << 0 << QPoint(7510, 6030);
    // A zero offset on one axis still centres on that axis: x stays at 7510, while y becomes 1500
    // + 1000 = 2500.
    QTest::newRow("vertical offset only")
        << QRect(3000, 1500, 12020, 9060) << 0 << 1000 << QPoint(7510, 2500);
}

void TestCoreUi::placement() {
    QFETCH(QRect, main);
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);
    QFETCH(QPoint, place);
    QCOMPARE(messagePlacement(main, offsetX, offsetY), place);
}

// Placement works in twips, while widgets work in pixels. The expected pixel position is found by
// converting the window's frame to twips, applying messagePlacement, and converting back. The
// first dialog is shown with offsets and the second is centred.
void TestCoreUi::dialogLandsWhereThePlacementSays() {
    QWidget main;
    main.setObjectName("frmClientMain");
    main.setGeometry(30, 60, twipsToPixels(12020), twipsToPixels(9060));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    MessageService dialogs;
    dialogs.setMainWindow(&main);
    DialogAnswerer answerer;
    // The answerer records where each dialog appears. positions() is read in the order the dialogs
    // were shown.
    dialogs.showMessage("a", false, 1000, 1000);
    dialogs.showMessage("b");
    QVERIFY(answerer.waitForDialogs(2));
    // frameGeometry includes the window decorations, so placement is measured from the outer frame
    // and not from the client area.
    const QRect twips = rectInTwips(main.frameGeometry());
    const QPoint offsetPlace = messagePlacement(twips, 1000, 1000);
    const QPoint centrePlace = messagePlacement(twips, 0, 0);
    QCOMPARE(answerer.positions().at(0),
             QPoint(twipsToPixels(offsetPlace.x()), twipsToPixels(offsetPlace.y())));
    QCOMPARE(answerer.positions().at(1),
             QPoint(twipsToPixels(centrePlace.x()), twipsToPixels(centrePlace.y())));
}

namespace {

// The game screen's Quit as the game layer will lend it to the dialog.
class QuitButtonScreen : public GameScreen {
public:
    explicit QuitButtonScreen(QPushButton& quit)
        : m_quit(quit) {}
    // An empty frame: this screen contributes no geometry of its own.
    QRect frame() const override { return {}; }
    // Returns false when the button is already disabled, which tells the caller it did not take
    // the lock. Otherwise it disables the button and reports that the lock was taken.
    bool lockQuit() override {
        if (!m_quit.isEnabled())
            return false;
        m_quit.setEnabled(false);
        return true;
    }
    void unlockQuit() override { m_quit.setEnabled(true); }
    void unload() override {}

private:
    QPushButton& m_quit;
};

} // namespace

void TestCoreUi::gameQuitButtonIsLockedWhileTheDialogIsUp() {
    QWidget game;
    auto* quit = new QPushButton("Quit", &game);
    QuitButtonScreen screen(*quit);
    GameScreenLink link;
    link.attach(screen);
    MessageService dialogs;
    dialogs.setGameScreen(&link);
    // Starts true, so the check fails unless the timer saw the button disabled while the dialog
    // was up.
    bool enabledDuring = true;
    QTimer::singleShot(0, [&] {
        enabledDuring = quit->isEnabled();
        // Escape closes an OK dialog, as the answers rows show.
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    dialogs.showMessage("x");
    QVERIFY(!enabledDuring);
    QVERIFY(quit->isEnabled());
}

// The timer ticks every 10 ms. The answer is held back by a 5 ms poller until at least five ticks
// have been counted, so showMessage can only return if timers kept firing under the modal dialog.
void TestCoreUi::eventsKeepRunningWhileTheDialogIsUp() {
    MessageService dialogs;
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QTimer::singleShot(0, [&] {
        // Answer only once the timer has fired several times under the dialog.
        QTimer* later = new QTimer;
        connect(later, &QTimer::timeout, [&, later] {
            if (ticks >= 5) {
                // The poller is freed through deleteLater, so it is not destroyed inside its own
                // timeout handler.
                later->deleteLater();
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
            }
        });
        later->start(5);
    });
    QVERIFY(dialogs.showMessage("wait"));
    QVERIFY(ticks >= 5);
}

void TestCoreUi::soundSlots() {
    SoundFixture f;
    // None of the eleven one-shots finishes. Slots 1 to 10 are taken in turn, and the eleventh,
    // with every other slot busy, falls back to slot 0 without looping.
    for (int i = 0; i < 11; ++i)
        f.player.PlaySoundFile("poweroff.wav", false);
    QCOMPARE(f.backend->plays, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    QVERIFY(!f.backend->looping[0]);

    // A finished one-shot frees its slot; the looping sound always takes 0.
    f.backend->playing[4] = false;
    // Slot 4 is now the first free one-shot slot, so the message sound takes it.
    f.player.PlaySoundFile("message.wav", false);
    QCOMPARE(f.backend->plays.last(), 4);
    // With slots 1 to 10 all playing again, the free-slot search returns 0.
    QCOMPARE(f.player.FindFreeSoundSlot(), 0);
    f.player.PlaySoundFile("loop.wav", true);
    QCOMPARE(f.backend->plays.last(), 0);
    QVERIFY(f.backend->looping[0]);
    QVERIFY(f.backend->loaded[0].endsWith("/sounds/loop.wav"));

    // With sound marked unavailable, nothing is played: plays stays at 13, the eleven one-shots
    // plus the message and the loop.
    f.state.SoundAvailable = false;
    f.player.PlaySoundFile("message.wav", false);
    QCOMPARE(f.backend->plays.size(), 13);
}

void TestCoreUi::soundNamesAreLowerCasedAndMissingFilesRaise() {
    SoundFixture f;
    // The mixed-case name is lower-cased and loaded from sounds/ into slot 1, the first one-shot
    // slot.
    f.player.PlaySoundFile("PowerOff.wav", false);
    QCOMPARE(f.backend->loaded[1], f.home.filePath("sounds/poweroff.wav"));
    try {
        f.player.PlaySoundFile("Missing.wav", false);
        QFAIL("a missing sound must raise");
    } catch (const RaisedError& error) {
        // A name with no file under sounds/ raises FileNotFound.
        QCOMPARE(error.number(), runtime_error::FileNotFound);
    }
    // A name cannot reach outside the sounds folder.
    f.home.write("secret.wav", "RIFF");
    QVERIFY_THROWS_EXCEPTION(RaisedError, f.player.PlaySoundFile("../secret.wav", false));
}

void TestCoreUi::noSoundDevice() {
    SoundFixture f;
    f.backend->device = false;
    MessageService dialogs;
    DialogAnswerer answerer;
    // Without a device the check fails and shows one notice. A later check with the device back
    // returns true and shows no further dialog.
    QVERIFY(!f.player.CheckSoundDevice(dialogs));
    QCOMPARE(answerer.texts(), QStringList{"No Soundcard detected - All sounds will be disabled."});
    f.backend->device = true;
    QVERIFY(f.player.CheckSoundDevice(dialogs));
    QCOMPARE(answerer.texts().size(), 1);
}

void TestCoreUi::fieldColours() {
    QLineEdit field;
    // Highlighting sets both the text and base colours of the field's palette. Unhighlighting sets
    // a different text colour on a white base.
    HighlightField(&field);
    QCOMPARE(field.palette().color(QPalette::Text), QColor(0x00, 0x00, 0x80));
    QCOMPARE(field.palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xFF));
    UnhighlightField(&field);
    QCOMPARE(field.palette().color(QPalette::Text), QColor(0x81, 0x18, 0x02));
    QCOMPARE(field.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
}

// Pairs each text colour of the palette with every ground it appears on. The loop at the end puts
// bright text on each of the five bar colours.
void TestCoreUi::paletteTextIsReadable_data() {
    using style::Colour;
    QTest::addColumn<Colour>("text");
    QTest::addColumn<Colour>("ground");
    QTest::newRow("text on the window") << Colour::Text << Colour::Ground;
    QTest::newRow("text on a dialog") << Colour::Text << Colour::Panel;
    QTest::newRow("text in a box") << Colour::Text << Colour::Well;
    QTest::newRow("message on a dialog") << Colour::Bright << Colour::Panel;
    QTest::newRow("caption on the window") << Colour::Caption << Colour::Ground;
    QTest::newRow("caption on a dialog") << Colour::Caption << Colour::Panel;
    QTest::newRow("heading on the window") << Colour::Title << Colour::Ground;
    QTest::newRow("small print") << Colour::Muted << Colour::Ground;
    QTest::newRow("typed text") << Colour::Bright << Colour::Field;
    QTest::newRow("button, top") << Colour::ButtonText << Colour::ButtonTop;
    QTest::newRow("button, bottom") << Colour::ButtonText << Colour::ButtonBottom;
    QTest::newRow("chosen button") << Colour::Ground << Colour::Gold;
    QTest::newRow("selected row") << Colour::Bright << Colour::Selection;
    QTest::newRow("waiting messages") << Colour::AlertText << Colour::Alert;
    for (const auto& [name, bar] :
         {std::pair{"health bar", Colour::HealthBar}, std::pair{"mana bar", Colour::ManaBar},
          std::pair{"stamina bar", Colour::StaminaBar},
          std::pair{"experience bar", Colour::ExperienceBar},
          std::pair{"power bar", Colour::PowerBar}})
        QTest::newRow(name) << Colour::Bright << bar;
}

// Every text colour of the game's palette reads on the grounds it is used on.
void TestCoreUi::paletteTextIsReadable() {
    QFETCH(style::Colour, text);
    QFETCH(style::Colour, ground);
    const double ratio = contrastRatio(style::colour(text), style::colour(ground));
    // 4.5 is the lowest contrast ratio accepted, and the measured ratio is printed if the check
    // fails.
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

// kept says whether readableOn returns the sent colour unchanged. Only yellow on the dark ground
// is kept, and the same yellow on white must be changed.
void TestCoreUi::serverColoursMadeReadable_data() {
    QTest::addColumn<QColor>("sent");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("kept");
    // The dark ground is the palette's Veil colour.
    const QColor dark = style::colour(style::Colour::Veil);
    QTest::newRow("pure blue on the dark box") << QColor(0, 0, 255) << dark << false;
    QTest::newRow("pure green on the dark box") << QColor(0, 128, 0) << dark << false;
    QTest::newRow("yellow reads already") << QColor(255, 255, 0) << dark << true;
    QTest::newRow("black on the dark box") << QColor(0, 0, 0) << dark << false;
    QTest::newRow("yellow on white") << QColor(255, 255, 0) << QColor(Qt::white) << false;
}

void TestCoreUi::serverColoursMadeReadable() {
    QFETCH(QColor, sent);
    QFETCH(QColor, ground);
    QFETCH(bool, kept);
    const QColor shown = style::readableOn(sent, ground);
    // QColor built from rgb() is opaque, so contrast is measured against a solid copy of the
    // ground.
    const double ratio = contrastRatio(shown, QColor(ground.rgb()));
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    QCOMPARE(shown == sent, kept);
    // The hue stays: the strongest channel of a coloured text stays strongest.
    if (sent.red() != sent.blue() || sent.blue() != sent.green()) {
        const auto strongest = [](const QColor& c) {
            return std::max({c.red(), c.green(), c.blue()});
        };
        QCOMPARE(shown.blue() == strongest(shown), sent.blue() == strongest(sent));
    }
}

// kind selects showMessage, messageBox or errorBox, and label is the object name of the text label
// inside each of those dialogs.
void TestCoreUi::dialogsAreReadable_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("the game's message dialog") << 0 << "lblMessage";
    QTest::newRow("plain message box") << 1 << "qt_msgbox_label";
    QTest::newRow("message box with the error icon") << 2 << "qt_msgbox_label";
}

// A dialog that belongs to the lobby reads as well as the lobby: the
// lobby's light text must never land on the system's light ground. The
// protocol's CR LF is one line break in every one of them.
void TestCoreUi::dialogsAreReadable() {
    QFETCH(int, kind);
    QFETCH(QString, label);
    QWidget lobby;
    lobby.setObjectName("frmClientMain");
    // The lobby pairs a dark ground with light text for every QLabel. A dialog that shows that
    // light text on a light ground fails the contrast check below.
    lobby.setStyleSheet("QWidget#frmClientMain { background: #120d09; }"
                        "QLabel { color: #e9d9b4; background: transparent; }");
    lobby.resize(400, 300);
    lobby.show();
    MessageService dialogs;
    dialogs.setMainWindow(&lobby);
    double contrast = 0;
    QString shown;
    // Runs inside the dialog's event loop. It reads the label text, measures the drawn contrast
    // over the label's rectangle, then accepts the dialog so the call below returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const QLabel* message = dialog->findChild<QLabel*>(label);
        QVERIFY(message);
        shown = message->text();
        contrast =
            drawnContrast(dialog, QRect(message->mapTo(dialog, QPoint(0, 0)), message->size()));
        dialog->accept();
    });
    const QString text = "First line\r\nSecond line";
    if (kind == 0)
        dialogs.showMessage(text);
    else if (kind == 1)
        dialogs.messageBox(text);
    else
        dialogs.errorBox(text);
    QCOMPARE(shown, QString("First line\nSecond line"));
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
}

QTEST_MAIN(TestCoreUi)
#include "tst_core_ui.moc"
