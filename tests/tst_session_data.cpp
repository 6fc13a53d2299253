// Verified picture loading, the image store, news, the display mode layer and
// the stand-by window, each in a temporary program folder with its own keys.
#include "BuiltInPictures.h"
#include "DisplayMode.h"
#include "NewsFiles.h"
#include "RecordingDialogs.h"
#include "RecordingShell.h"
#include "ResourcePictures.h"
#include "SessionState.h"
#include "TempHome.h"
#include "clsSecurity.h"
#include "frmDataWarehouse.h"
#include "frmFakeGameForm.h"
#include "frmWhatsNew.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

QByteArray imageBytes(const QSize& size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 10, 60));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

/// A program folder with a key pair, signed pictures, and the dialogs and
/// shell the loader reports to.
struct ProgramFolder {
    TempHome home;
    RecordingDialogs dialogs;
    RecordingShell shell;
    ResourcePictures pictures{home.home(), dialogs, shell};

    ProgramFolder() {
        clsSecurity security(home.home());
        security.CreateKeyPair("Gloomveil");
    }

    /// Resources/NAME.jpg, width pixels wide, signed.
    void addSigned(const QString& name, int width = 8) {
        // Backslashes in the name become folder separators, so "small\\7" is written to
        // Resources/small/7.jpg, the same path the success check in loadResourcePicture builds.
        const QString file = "Resources/" + QString(name).replace('\\', '/') + ".jpg";
        // The height is fixed at 4 and only the width varies, so a loaded picture's width tells
        // which file it came from.
        home.write(file, imageBytes(QSize(width, 4), "JPG"));
        clsSecurity security(home.home());
        // Signing leaves a signature beside the picture, named as the picture plus .sgn; the
        // damage rows remove or overwrite that file.
        security.SignFile("Gloomveil", home.filePath(file));
    }
    // Portrait n is signed at width n, for n from 1 to 52, so the portrait tests can check which
    // picture landed at which index.
    void addPortraits() {
        for (int n = 1; n <= 52; ++n)
            addSigned(QString("small\\%1").arg(n), n);
    }
    // Flips one bit of the middle byte, so the file keeps its size but no longer matches its
    // signature; for a 10-byte file, byte 5 is changed.
    void changeByte(const QString& file) {
        QByteArray bytes = home.read(file);
        bytes[bytes.size() / 2] = static_cast<char>(bytes.at(bytes.size() / 2) ^ 0x20);
        home.write(file, bytes);
    }
};

} // namespace

class TestSessionData : public QObject {
    Q_OBJECT
private slots:
    void loadResourcePicture_data();
    void loadResourcePicture();
    void loadResourcePictureAfterTheEndDoesNothing();
    void dataWarehouseWindow();
    void reconstructImagesFillsSmallPortraits();
    void reconstructImagesStopsAtAFailingPortrait();
    void builtInPictureLists();
    void doubleSizePicturesOnScaledScreens();
    void updateWhatsNew_data();
    void updateWhatsNew();
    void whatsNewWindow_data();
    void whatsNewWindow();
    void displayMode_data();
    void displayMode();
    void noResSwitch_data();
    void noResSwitch();
    void fakeGameForm();
    void fakeGameFormWithAFailingPicture();
};

// Each row names a picture, the damage done to the folder after signing, and the expected dialog
// text; an empty message means the load must succeed with no dialog.
void TestSessionData::loadResourcePicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");

    // A signature that does not match gives this text; the other failures name the step that
    // failed and the picture name in parentheses, and \r separates the two lines.
    const QString failed = "Game Data has failed Verification Checks\r"
                           "Please re-install Gloomveil to continue playing";
    QTest::newRow("signed") << "bg3"
                            << ""
                            << "";
    QTest::newRow("signed in a sub-folder") << "small\\7"
                                            << ""
                                            << "";
    QTest::newRow("one byte changed") << "bg3"
                                      << "change Resources/bg3.jpg" << failed;
    // bg3's signature is overwritten with bg5's, which is made by the same key but over different
    // content.
    QTest::newRow("signature of another picture") << "bg3"
                                                  << "swap signature" << failed;
    QTest::newRow("signature missing")
        << "bg3"
        << "remove Resources/bg3.jpg.sgn"
        << "Game Data could not be verified: Error reading signature file (bg3)\r"
           "Please re-install Gloomveil to continue playing";
    QTest::newRow("key missing")
        << "small\\7"
        << "remove Gloomveil.pub"
        << "Game Data could not be verified: Error importing public key (small\\7)\r"
           "Please re-install Gloomveil to continue playing";
    QTest::newRow("picture missing")
        << "T5"
        << "remove Resources/T5.jpg"
        << "Game Data could not be verified: Error generating hash (T5)\r"
           "Please re-install Gloomveil to continue playing";
}

void TestSessionData::loadResourcePicture() {
    QFETCH(QString, name);
    QFETCH(QString, damage);
    QFETCH(QString, message);

    // bg5 is signed in every row so that the swap row has a second signature to copy; its width of
    // 9 keeps its bytes apart from bg3's width of 8.
    ProgramFolder f;
    f.addSigned(name);
    f.addSigned("bg5", 9);
    // Takes the word after the first space, so "remove Resources/bg3.jpg.sgn" gives
    // "Resources/bg3.jpg.sgn"; for "swap signature" the result is not used.
    const QString file = damage.section(' ', 1);
    if (damage.startsWith("change"))
        f.changeByte(file);
    else if (damage.startsWith("remove"))
        QVERIFY(QFile::remove(f.home.filePath(file)));
    else if (damage == "swap signature")
        f.home.write("Resources/bg3.jpg.sgn", f.home.read("Resources/bg5.jpg.sgn"));

    // A good picture gives its full path; any failure gives an empty string, exactly one plain
    // message box and one request to end the program.
    const QString path = f.pictures.LoadResourcePicture(name);
    if (message.isEmpty()) {
        QCOMPARE(path, f.home.filePath("Resources/" + QString(name).replace('\\', '/') + ".jpg"));
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.shell.endCount, 0);
    } else {
        QVERIFY(path.isEmpty());
        QCOMPARE(f.dialogs.shown.size(), 1);
        QVERIFY(f.dialogs.shown.first().plainBox);
        QCOMPARE(f.dialogs.shown.first().text, message);
        QCOMPARE(f.shell.endCount, 1);
    }
}

// After the shell has been told to end, even a valid picture loads as empty, and a missing one
// shows no dialog.
void TestSessionData::loadResourcePictureAfterTheEndDoesNothing() {
    ProgramFolder f;
    f.addSigned("bg3");
    f.shell.endProgram();
    QVERIFY(f.pictures.LoadResourcePicture("bg3").isEmpty());
    QVERIFY(f.pictures.LoadResourcePicture("missing").isEmpty());
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestSessionData::dataWarehouseWindow() {
    ProgramFolder f;
    frmDataWarehouse store(f.home.home(), f.pictures);
    QCOMPARE(store.size(), QSize(280, 56));
    QCOMPARE(store.windowTitle(), QString("Gloomveil - Please Wait"));
    QCOMPARE(frmDataWarehouse::loadingCaption(), QString("Loading - Please wait"));
    // The accessor must return the child object named prgTotal, the same bar that the progress
    // checks below watch.
    QCOMPARE(store.findChild<QProgressBar*>("prgTotal"), store.prgTotal());
    QCOMPARE(store.prgTotal()->value(), 0);
}

void TestSessionData::reconstructImagesFillsSmallPortraits() {
    ProgramFolder f;
    f.addPortraits();
    frmDataWarehouse store(f.home.home(), f.pictures);
    // Records every value the bar takes, so the 52 portrait loads should produce 52 changes.
    QSignalSpy progress(store.prgTotal(), &QProgressBar::valueChanged);
    store.ReconstructImages();

    QCOMPARE(store.imgSmall.count(), 52);
    for (int n : {1, 2, 26, 52})
        QCOMPARE(store.imgSmall.picture(n).width(), n);
    // Portraits are numbered from 1, so index 0 holds no picture.
    QVERIFY(store.imgSmall.picture(0).isNull());
    QCOMPARE(progress.size(), 52);
    // Progress is the share of the 52 portraits loaded, rounded: 1 of 52 is about 1.9 and reads 2,
    // 26 of 52 reads 50, and 52 of 52 reads 100.
    QCOMPARE(progress.first().first().toInt(), 2);
    QCOMPARE(progress.at(25).first().toInt(), 50);
    QCOMPARE(progress.last().first().toInt(), 100);
    QVERIFY(f.dialogs.shown.isEmpty());

    // Loading again starts from an empty list.
    store.ReconstructImages();
    QCOMPARE(store.imgSmall.count(), 52);
}

void TestSessionData::reconstructImagesStopsAtAFailingPortrait() {
    ProgramFolder f;
    f.addPortraits();
    f.changeByte("Resources/small/7.jpg");
    frmDataWarehouse store(f.home.home(), f.pictures);
    store.ReconstructImages();

    // Portrait 7 fails, so only 1 to 6 are kept and loading stops there.
    QCOMPARE(store.imgSmall.count(), 6);
    // 6 of 52 is about 11.5 percent, which rounds to 12.
    QCOMPARE(store.prgTotal()->value(), 12); // 6 of 52
    QCOMPARE(f.dialogs.texts(), QStringList{ResourcePictures::verificationFailedText()});
    QCOMPARE(f.shell.endCount, 1);
}

// Numbered lists read Images/FOLDER/N.png upward from 1 and stop at the first missing number.
void TestSessionData::builtInPictureLists() {
    ProgramFolder f;
    const QByteArray png = imageBytes(QSize(5, 5), "PNG");
    for (int n = 1; n <= 3; ++n)
        f.home.write(QString("Images/items/%1.png").arg(n), png);
    // Number 4 is missing, so 5 is never read and the items list holds 3.
    f.home.write("Images/items/5.png", png); // after a gap: not part of the list
    f.home.write("Images/small-pressed/1.png", png);
    f.home.write("Images/hand-icons/1.png", png);
    f.home.write("Images/hand-icons/2.png", png);
    // Map pictures are indexed 1 to MapPictureCount whether or not each file exists; number 11 is
    // left out on purpose.
    for (int n = 1; n <= MapPictureCount; ++n) {
        if (n != 11)
            f.home.write(QString("Images/map/%1.png").arg(n), imageBytes(QSize(n, 2), "PNG"));
    }
    // Named map pictures are keyed by string, and their width of 40 plus the key length tells them
    // apart from the numbered ones.
    for (const QString& key : mapPictureKeys())
        f.home.write("Images/map/" + key + ".png", imageBytes(QSize(40 + key.size(), 2), "PNG"));

    frmDataWarehouse store(f.home.home(), f.pictures);
    QCOMPARE(store.imgItems.count(), 3);
    // The backup and OLD lists are filled from the same item files, so their counts match
    // imgItems.
    QCOMPARE(store.imgItemsBackup.count(), 3);
    QCOMPARE(store.imgItemsOLD.count(), 3);
    QCOMPARE(store.imgSmallPressed.count(), 1);
    QCOMPARE(store.imgLstHandIcon.count(), 2);
    QCOMPARE(store.imgMisc.count(), 0);
    QCOMPARE(store.imgSmall.count(), 0);

    // Numbers keep their place even when a picture is missing.
    QCOMPARE(store.imgMapPics.picture(3).width(), 3);
    // A missing map number yields a null picture at that index, and later numbers keep their own
    // places.
    QVERIFY(store.imgMapPics.picture(11).isNull());
    QCOMPARE(store.imgMapPics.picture(28).width(), 28);
    for (const QString& key : mapPictureKeys())
        QCOMPARE(store.imgMapPics.picture(key).width(), 40 + key.size());
    // A name outside the key list yields a null picture rather than an error.
    QVERIFY(store.imgMapPics.picture("door").isNull());
}

void TestSessionData::doubleSizePicturesOnScaledScreens() {
    ProgramFolder f;
    f.home.write("Images/map/1.png", imageBytes(QSize(21, 21), "PNG"));
    f.home.write("Images/map/1@2x.png", imageBytes(QSize(42, 42), "PNG"));
    f.home.write("Images/map/2.png", imageBytes(QSize(21, 21), "PNG")); // no double size
    f.home.write("Images/items/1.png", imageBytes(QSize(48, 48), "PNG"));
    // An unreadable double size, used to check that loading falls back to the plain picture.
    f.home.write("Images/items/1@2x.png", "not a picture");

    // Unscaled: the pictures as they are, the double sizes untouched.
    const PictureList plain = loadMapPictures(f.home.home(), 1);
    // At scale 1 the @2x file is ignored and the 21-pixel picture loads at ratio 1.
    QCOMPARE(plain.picture(1).size(), QSize(21, 21));
    QCOMPARE(plain.picture(1).devicePixelRatio(), 1.0);

    // Scaled: every picture covers the same logical size, with the detail of
    // its double size where there is a readable one.
    const PictureList map = loadMapPictures(f.home.home(), 2);
    // At scale 2 the 42-pixel double size is loaded, with a logical size of 21 by 21.
    QCOMPARE(map.picture(1).size(), QSize(42, 42));
    QCOMPARE(logicalSize(map.picture(1)), QSize(21, 21));
    // Map 2 has no double size, yet it covers the same 21 by 21 logical area.
    QCOMPARE(logicalSize(map.picture(2)), QSize(21, 21));
    const PictureList items = loadNumberedPictures(f.home.home(), "items", 2);
    QCOMPARE(items.count(), 1);
    // The @2x file cannot be read, so the plain 48-pixel picture is kept at ratio 1.
    QCOMPARE(items.picture(1).size(), QSize(48, 48));
    QCOMPARE(items.picture(1).devicePixelRatio(), 1.0);
    // A double size never starts a number of its own.
    QVERIFY(items.picture(2).isNull());

    // Scaled for a device: as many pixels as it shows, the same logical area.
    const QPixmap cell = scaledForDevice(map.picture(1), QSize(30, 30), 2.0);
    // A 30 by 30 logical cell at ratio 2.0 needs 60 by 60 device pixels.
    QCOMPARE(cell.size(), QSize(60, 60));
    QCOMPARE(logicalSize(cell), QSize(30, 30));
    QCOMPARE(scaledForDevice(plain.picture(1), QSize(30, 30), 1.0).size(), QSize(30, 30));
    // @2x goes before the extension of the file name only, so a dot in a folder name is left
    // alone.
    QCOMPARE(doubleSizePath("a/b.c/1.png"), QString("a/b.c/1@2x.png"));
}

void TestSessionData::updateWhatsNew_data() {
    QTest::addColumn<QByteArray>("delivered"); // "-" for no WHATSNEW.TXT
    QTest::addColumn<QByteArray>("shownBefore");
    QTest::addColumn<QByteArray>("shownAfter");

    QTest::newRow("delivery replaces the news")
        << QByteArray("New caves\r\nNew spells\r\n") << QByteArray("Old news\r\nOlder\r\n")
        << QByteArray("New caves\r\nNew spells\r\n");
    // Line ends become \r\n, and a last line without one gets one added.
    QTest::newRow("last line without line end")
        << QByteArray("one\ntwo") << QByteArray() << QByteArray("one\r\ntwo\r\n");
    // An empty delivery still replaces the shown news, leaving it empty.
    QTest::newRow("empty delivery empties the news")
        << QByteArray("") << QByteArray("Old news\r\n") << QByteArray("");
    QTest::newRow("no delivery leaves the news")
        << QByteArray("-") << QByteArray("Old news\r\n") << QByteArray("Old news\r\n");
}

void TestSessionData::updateWhatsNew() {
    QFETCH(QByteArray, delivered);
    QFETCH(QByteArray, shownBefore);
    QFETCH(QByteArray, shownAfter);

    TempHome home;
    if (delivered != "-")
        home.write("WHATSNEW.TXT", delivered);
    home.write("WHATSNEWFULL.TXT", shownBefore);
    // Copies the delivered WHATSNEW.TXT over WHATSNEWFULL.TXT and removes the delivery; with no
    // delivery the shown news stays as it was.
    UpdateWhatsNew(home.home());
    QCOMPARE(home.read("WHATSNEWFULL.TXT"), shownAfter);
    // The delivery must be gone afterwards in every row, including the row where none was written.
    QVERIFY(!QFile::exists(home.filePath("WHATSNEW.TXT")));
}

void TestSessionData::whatsNewWindow_data() {
    QTest::addColumn<QByteArray>("shown"); // "-" for no WHATSNEWFULL.TXT
    QTest::addColumn<QStringList>("items");
    // A missing news file shows the single item "No Items", while an empty file shows no items at
    // all.
    QTest::newRow("no news file") << QByteArray("-") << QStringList{"No Items"};
    QTest::newRow("empty news file") << QByteArray("") << QStringList{};
    // Each line is shown as plain text, so markup appears as written and is not rendered.
    QTest::newRow("news lines") << QByteArray("Dragons\r\n<b>not bold</b>\r\n")
                                << QStringList{"Dragons", "<b>not bold</b>"};
}

void TestSessionData::whatsNewWindow() {
    QFETCH(QByteArray, shown);
    QFETCH(QStringList, items);

    TempHome home;
    if (shown != "-")
        home.write("WHATSNEWFULL.TXT", shown);
    frmWhatsNew window(home.home());
    QCOMPARE(window.windowTitle(), QString("What's New"));
    QStringList got;
    for (int i = 0; i < window.lstWhatsNew()->count(); ++i)
        got.append(window.lstWhatsNew()->item(i)->text());
    QCOMPARE(got, items);

    QCOMPARE(window.cmdClose()->text(), QString("&Close"));
    window.show();
    // The Close button hides the window.
    QTest::mouseClick(window.cmdClose(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void TestSessionData::displayMode_data() {
    QTest::addColumn<bool>("noRes");
    QTest::newRow("switching") << false;
    QTest::newRow("NORES") << true;
}

void TestSessionData::displayMode() {
    QFETCH(bool, noRes);
    // Saved first, to prove that the mode layer only resizes the followed window and never the
    // real screen.
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    SessionState state;
    // With noRes set, SetDisplayMode and RestoreDisplayMode change nothing: there is no current
    // size, the window stays at 300 by 200, and no signal is sent.
    DisplayMode mode(state, noRes);
    QSignalSpy changes(&mode, &DisplayMode::modeChanged);
    QWidget window;
    window.resize(300, 200);
    // The followed window takes each size the mode switches to.
    mode.follow(&window);

    // The size is stored in SessionState as doubles and kept there after a restore.
    mode.saveScreenSize(QSize(1920, 1080));
    QCOMPARE(state.SavedScreenWidth, 1920.0);
    QCOMPARE(state.SavedScreenHeight, 1080.0);
    mode.SetDisplayMode(800, 600);
    if (noRes) {
        QVERIFY(!mode.currentSize().isValid());
        QCOMPARE(window.size(), QSize(300, 200));
    } else {
        QCOMPARE(mode.currentSize(), QSize(800, 600));
        QCOMPARE(window.size(), QSize(800, 600));
    }

    mode.RestoreDisplayMode();
    if (noRes) {
        QVERIFY(!mode.currentSize().isValid());
        QCOMPARE(window.size(), QSize(300, 200));
        QCOMPARE(changes.size(), 0);
    } else {
        QCOMPARE(mode.currentSize(), QSize(1920, 1080));
        // One modeChanged for the switch to 800 by 600 and one for the restore to the saved 1920
        // by 1080.
        QCOMPARE(changes.size(), 2);
    }
    // The saved size is kept for the end, and the desktop itself never changes.
    QCOMPARE(state.SavedScreenWidth, 1920.0);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), desktop);
}

void TestSessionData::noResSwitch_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("noRes");
    // NORES counts only as a whole argument, in any position; a path that merely contains the
    // word, like /tmp/NORESX, does not count.
    QTest::newRow("alone") << QStringList{"gloomveil", "NORES"} << true;
    QTest::newRow("with LOGFILE") << QStringList{"gloomveil", "LOGFILE", "NORES"} << true;
    QTest::newRow("none") << QStringList{"gloomveil", "LOGFILE"} << false;
    QTest::newRow("home folder named so")
        << QStringList{"gloomveil", "--home", "/tmp/NORESX"} << false;
}

void TestSessionData::noResSwitch() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, noRes);
    QCOMPARE(DisplayMode::noResRequested(arguments), noRes);
}

// The form loads the signed picture "burnt" into a label and shows it in a frameless tool window.
void TestSessionData::fakeGameForm() {
    ProgramFolder f;
    f.addSigned("burnt", 64);
    frmFakeGameForm form(f.pictures);
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Masking keeps only the window type, which must be exactly Qt::Tool.
    QCOMPARE(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
    QCOMPARE(form.picture()->pixmap().width(), 64);
    form.show();
    form.resize(200, 100);
    // After a resize the picture label covers the whole form.
    QCOMPARE(form.picture()->geometry(), QRect(0, 0, 200, 100));
}

// If verification fails, the label gets no pixmap, and the usual single dialog and end request
// follow.
void TestSessionData::fakeGameFormWithAFailingPicture() {
    ProgramFolder f;
    f.addSigned("burnt", 64);
    f.changeByte("Resources/burnt.jpg");
    frmFakeGameForm form(f.pictures);
    QVERIFY(form.picture()->pixmap().isNull());
    QCOMPARE(f.dialogs.texts(), QStringList{ResourcePictures::verificationFailedText()});
    QCOMPARE(f.shell.endCount, 1);
}

// Creates the application object and runs every private slot as a test; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSessionData)
#include "tst_session_data.moc"
