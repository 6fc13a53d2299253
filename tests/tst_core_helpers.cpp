// Conversions, the separator filter, positions, the version text, ip.txt
// addresses, the home folder and the text boundary.
#include "Conversions.h"
#include "HomeFolder.h"
#include "InstanceLock.h"
#include "RaisedError.h"
#include "ServerAddress.h"
#include "SignedPictures.h"
#include "TempHome.h"
#include "TextFiles.h"
#include "Version.h"
#include "WireText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

class TestCoreHelpers : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void toIntegerOverflows_data();
    void toIntegerOverflows();
    void trimOrEmpty();
    void positions_data();
    void positions();
    void separatorsAreRefused();
    void versionText();
    void serverAddress_data();
    void serverAddress();
    void homeFolder();
    void homeFolderPlaces_data();
    void homeFolderPlaces();
    void textBoundaryKeepsEveryByte();
    void upperCaseStaysSingleByte_data();
    void upperCaseStaysSingleByte();
    void instanceLockIsHeldByTheProcess();
    void secondCopySaysWhy();
    void copiedHomeStartsBesideTheRunningOne();
};

void TestCoreHelpers::numbers_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("asLong");
    QTest::addColumn<int>("asInteger");
    QTest::addColumn<double>("asDouble");

    // ToLong rounds halves away from zero (2.5 to 3, -2.5 to -3, 0.5 to 1). ToInteger rounds them
    // to even (2.5 to 2, 3.5 to 4, 0.5 to 0).
    QTest::newRow("2.5") << QVariant("2.5") << 3 << 2 << 2.5;
    QTest::newRow("3.5") << QVariant("3.5") << 4 << 4 << 3.5;
    QTest::newRow("-2.5") << QVariant("-2.5") << -3 << -2 << -2.5;
    QTest::newRow("0.5") << QVariant("0.5") << 1 << 0 << 0.5;
    QTest::newRow("2.4999") << QVariant("2.4999") << 2 << 2 << 2.4999;
    // Spaces around the number and an exponent are accepted. Anything trailing, as in 12abc, gives
    // 0, as do empty and null.
    QTest::newRow("spaces around") << QVariant("  17 ") << 17 << 17 << 17.0;
    QTest::newRow("exponent") << QVariant("1e3") << 1000 << 1000 << 1000.0;
    QTest::newRow("abc") << QVariant("abc") << 0 << 0 << 0.0;
    QTest::newRow("12abc") << QVariant("12abc") << 0 << 0 << 0.0;
    QTest::newRow("empty") << QVariant("") << 0 << 0 << 0.0;
    QTest::newRow("null") << QVariant() << 0 << 0 << 0.0;
    // A value that is already numeric follows the same rounding: 6.5 gives 7 from ToLong and 6
    // from ToInteger.
    QTest::newRow("double value") << QVariant(6.5) << 7 << 6 << 6.5;
    QTest::newRow("int value") << QVariant(-9) << -9 << -9 << -9.0;
}

void TestCoreHelpers::numbers() {
    QFETCH(QVariant, value);
    QFETCH(int, asLong);
    QFETCH(int, asInteger);
    QFETCH(double, asDouble);
    QCOMPARE(ToLong(value), asLong);
    QCOMPARE(int(ToInteger(value)), asInteger);
    QCOMPARE(ToDouble(value), asDouble);
}

void TestCoreHelpers::toIntegerOverflows_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("overflows");
    // ToInteger must fit -32768 to 32767. Rounding comes before the range check, so 32767.5
    // becomes 32768 and overflows.
    QTest::newRow("32767") << "32767" << false;
    QTest::newRow("32767.5 rounds to even 32768") << "32767.5" << true;
    QTest::newRow("-32768") << "-32768" << false;
    QTest::newRow("-32769") << "-32769" << true;
    QTest::newRow("40000") << "40000" << true;
}

void TestCoreHelpers::toIntegerOverflows() {
    QFETCH(QString, value);
    QFETCH(bool, overflows);
    try {
        // Passes either when no exception is thrown and the row doesn't overflow, or when a
        // RaisedError with number Overflow is thrown.
        ToInteger(value);
        QVERIFY(!overflows);
    } catch (const RaisedError& error) {
        QVERIFY(overflows);
        QCOMPARE(error.number(), runtime_error::Overflow);
    }
    // ToLong also raises RaisedError for a value this large.
    QVERIFY_THROWS_EXCEPTION(RaisedError, ToLong(QVariant("3000000000")));
}

void TestCoreHelpers::trimOrEmpty() {
    // TrimOrEmpty turns null into an empty string and any other value into text, trimming spaces
    // only.
    QCOMPARE(TrimOrEmpty(QVariant()), QString());
    QCOMPARE(TrimOrEmpty(QVariant("  a b  ")), QString("a b"));
    QCOMPARE(TrimOrEmpty(QVariant("\ta\t")), QString("\ta\t")); // only spaces are trimmed
    QCOMPARE(TrimOrEmpty(QVariant(12)), QString("12"));
    // IntegerToText prints -32768, the lowest value ToInteger accepts, in full.
    QCOMPARE(IntegerToText(-32768), QString("-32768"));
}

void TestCoreHelpers::positions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Positions are written x;y and leading zeros are ignored. A text without the separator, empty
    // included, gives 1 for both; non-numbers give 0.
    QTest::newRow("12;7") << "12;7" << 12 << 7;
    QTest::newRow("padded") << "012;003" << 12 << 3;
    QTest::newRow("no separator") << "12" << 1 << 1;
    QTest::newRow("empty") << "" << 1 << 1;
    QTest::newRow("not numbers") << "a;b" << 0 << 0;
}

void TestCoreHelpers::positions() {
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    QCOMPARE(int(PositionX(text)), x);
    QCOMPARE(int(PositionY(text)), y);
}

void TestCoreHelpers::separatorsAreRefused() {
    // The loop covers all 65536 16-bit codes. Each listed code must be refused and every other
    // allowed, and a failure message names the code.
    const QList<int> refused{34, 35, 36, 37, 38, 39, 42, 58, 59, 64, 94, 96, 124, 126, 172};
    for (int code = 0; code < 0x10000; ++code)
        QVERIFY2(IsAllowedChar(static_cast<std::uint16_t>(code)) != refused.contains(code),
                 qPrintable(QString::number(code)));
}

void TestCoreHelpers::versionText() {
    // Each part is padded with zeros to four digits, so 1, 9, 0 gives 0001 0009 0000. A longer
    // part is kept whole, so 67890 makes a thirteen-character text.
    QCOMPARE(VersionText(1, 9, 0), QString("000100090000"));
    QCOMPARE(VersionText(12, 345, 67890), QString("0012034567890"));
    // Ties the version constants to 1.9.0.
    QCOMPARE(VersionText(version::Major, version::Minor, version::Revision),
             QString("000100090000"));
}

void TestCoreHelpers::serverAddress_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // Without a port, 1007 is used.
    QTest::newRow("host") << "game.example" << true << "game.example" << 1007;
    QTest::newRow("host:port") << "127.0.0.1:4000" << true << "127.0.0.1" << 4000;
    // An IPv6 host needs brackets when a port follows. A bare IPv6 address is kept whole instead
    // of being split at a colon.
    QTest::newRow("[v6]:port") << "[::1]:4001" << true << "::1" << 4001;
    QTest::newRow("[v6]") << "[::1]" << true << "::1" << 1007;
    QTest::newRow("bare v6") << "fe80::1" << true << "fe80::1" << 1007;
    QTest::newRow("spaces") << "  host  " << true << "host" << 1007;
    // Blank lines, a non-numeric port, port 0 and ports above 65535 give no address at all.
    QTest::newRow("blank") << "   " << false << "" << 0;
    QTest::newRow("bad port") << "host:x" << false << "" << 0;
    QTest::newRow("port 0") << "host:0" << false << "" << 0;
    QTest::newRow("port too big") << "host:70000" << false << "" << 0;
}

void TestCoreHelpers::serverAddress() {
    QFETCH(QString, line);
    QFETCH(bool, valid);
    QFETCH(QString, host);
    QFETCH(int, port);
    const auto address = parseServerAddress(line);
    QCOMPARE(address.has_value(), valid);
    if (valid) {
        QCOMPARE(address->host, host);
        QCOMPARE(int(address->port), port);
    }
}

void TestCoreHelpers::homeFolder() {
    TempHome a;
    TempHome b;
    // --home works both as a separate argument and in the --home= form, and it wins over the
    // second argument.
    QCOMPARE(HomeFolder::resolve({"gloomveil", "--home", a.path()}, b.path(), "/exe").root(),
             a.path());
    QCOMPARE(HomeFolder::resolve({"gloomveil", "--home=" + a.path()}, b.path(), "/exe").root(),
             a.path());
    // An argument other than --home is ignored, so the second argument, b here, becomes the root.
    QCOMPARE(HomeFolder::resolve({"gloomveil", "LOGFILE"}, b.path(), "/exe").root(), b.path());
    // With no --home and an empty second argument, the executable's folder is the root.
    QCOMPARE(HomeFolder::resolve({"gloomveil"}, QString(), "/exe").root(), QString("/exe"));
    QCOMPARE(HomeFolder(a.path()).filePath("sounds/x.wav"), a.path() + "/sounds/x.wav");
}

// A scratch machine: an installed tree (usr/bin, usr/share/gloomveil), a
// program folder as the build writes it (prog), a copy of it (copy), an
// empty folder (empty) and the user's data folder (user). Paths in the table
// are relative to it.
void TestCoreHelpers::homeFolderPlaces_data() {
    // data is the root that filePath builds on, writable the root for writablePath, and library
    // what libraryFolder returns.
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("writable");
    QTest::addColumn<QString>("library");
    QTest::newRow("program folder keeps everything") << "prog" << QStringList{} << ""
                                                     << "prog"
                                                     << "prog"
                                                     << "prog";
    // Run from usr/bin, which has no Gloomveil.pub: data comes from usr/share/gloomveil, the
    // library from usr/lib/gloomveil, and writable files go to the user folder.
    QTest::newRow("installed: home in the user's folder") << "usr/bin" << QStringList{} << ""
                                                          << "usr/share/gloomveil"
                                                          << "user"
                                                          << "usr/lib/gloomveil";
    // An empty --home folder only takes the writable files.
    QTest::newRow("installed, --home empty folder")
        << "usr/bin" << QStringList{"--home", "empty"} << ""
        << "usr/share/gloomveil"
        << "empty"
        << "usr/lib/gloomveil";
    // A --home folder holding Gloomveil.pub serves as the data root too, while the library stays
    // with the installed tree.
    QTest::newRow("installed, --home a copy of the program folder")
        << "usr/bin" << QStringList{"--home=copy"} << ""
        << "copy"
        << "copy"
        << "usr/lib/gloomveil";
    // The environment folder takes the writable files, as an empty --home does.
    QTest::newRow("program folder, environment names an empty folder")
        << "prog" << QStringList{} << "empty"
        << "prog"
        << "empty"
        << "prog";
    QTest::newRow("program folder, --home wins over the environment")
        << "prog" << QStringList{"--home", "copy"} << "empty"
        << "copy"
        << "copy"
        << "prog";
    // A program folder that can't be written keeps data and library, but writable files move to
    // the user folder.
    QTest::newRow("read-only program folder") << "locked" << QStringList{} << ""
                                              << "locked"
                                              << "user"
                                              << "locked";
}

void TestCoreHelpers::homeFolderPlaces() {
    QFETCH(QString, executable);
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, data);
    QFETCH(QString, writable);
    QFETCH(QString, library);
    TempHome machine;
    // Four folders get a Gloomveil.pub file; the rest are created empty.
    for (const char* key : {"usr/share/gloomveil", "prog", "copy", "locked"})
        machine.write(QString(key) + "/Gloomveil.pub", "key");
    for (const char* folder : {"usr/bin", "usr/lib/gloomveil", "empty", "user"})
        QVERIFY(QDir().mkpath(machine.filePath(folder)));
    const QString locked = machine.filePath("locked");
    const QString previousFolder = QDir::currentPath();
    // Relative --home folders are taken from the current folder.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir::setCurrent(previousFolder);
    });
    // Owner read and execute only, so locked can't be written.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // A user who may still write to it makes the read-only row meaningless, so the row is skipped.
    if (executable == "locked" && QFileInfo(locked).isWritable())
        QSKIP("this user may write anywhere");
    // Makes relative --home values such as empty and copy resolve inside the scratch machine.
    QVERIFY(QDir::setCurrent(machine.path()));
    const auto absolute = [&](const QString& relative) {
        return machine.filePath(relative);
    };
    // An empty environment column is passed as an empty string. The last argument is the user's
    // data folder.
    const HomeFolder home = HomeFolder::resolve(QStringList{"gloomveil"} + arguments,
                                                environment.isEmpty() ? "" : absolute(environment),
                                                absolute(executable), absolute("user"));
    QCOMPARE(home.dataRoot(), absolute(data));
    QCOMPARE(home.root(), absolute(writable));
    QCOMPARE(home.libraryFolder(), absolute(library));
    QCOMPARE(home.filePath("Images/items/1.png"), absolute(data) + "/Images/items/1.png");
    QCOMPARE(home.writablePath("ip.txt"), absolute(writable) + "/ip.txt");
}

// Every byte 0 to 255 becomes one character with the same code, 172 becomes U+00AC, and converting
// back yields the same 256 bytes.
void TestCoreHelpers::textBoundaryKeepsEveryByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = textFromBytes(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(172), QChar(0x00AC));
    QCOMPARE(bytesFromText(text), all);
    QVERIFY(isSingleByteText(text));
    // A character above 255, such as the euro sign, is not single-byte text, and upper-casing
    // never takes text out of that range.
    QVERIFY(!isSingleByteText(QString::fromUtf8("\u20AC")));
    QVERIFY(isSingleByteText(upperSingleByte(text)));

    TempHome home;
    const QString path = home.filePath("log.txt");
    // text.mid(1, 9) holds codes 1 to 9, so no line break falls inside. appendLine writes single
    // bytes plus CR LF, and readLines drops the line ends.
    QVERIFY(appendLine(path, text.mid(1, 9)));
    QVERIFY(appendLine(path, QString::fromLatin1("\xAC")));
    QCOMPARE(home.read("log.txt"), all.mid(1, 9) + "\r\n\xAC\r\n");
    QCOMPARE(readLines(path), (QStringList{text.mid(1, 9), QString::fromLatin1("\xAC")}));
}

void TestCoreHelpers::upperCaseStaysSingleByte_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    // Only lowercase letters change; the tilde, space and digit stay.
    QTest::newRow("ascii") << "wren~Lantern 9"
                           << "WREN~LANTERN 9";
    QTest::newRow("accented") << QString::fromLatin1("\xE0\xE9\xF1\xF6\xF8\xFE")
                              << QString::fromLatin1("\xC0\xC9\xD1\xD6\xD8\xDE");
    // These stay as they are because their capitals, or SS for sharp s, lie outside single-byte
    // text.
    QTest::newRow("y diaeresis stays")
        << QString::fromLatin1("\xFF") << QString::fromLatin1("\xFF");
    QTest::newRow("micro sign stays") << QString::fromLatin1("\xB5") << QString::fromLatin1("\xB5");
    QTest::newRow("sharp s stays") << QString::fromLatin1("\xDF") << QString::fromLatin1("\xDF");
    // The division sign is not a letter, so it stays.
    QTest::newRow("division sign stays")
        << QString::fromLatin1("\xF7") << QString::fromLatin1("\xF7");
    // Capitals and signs are left alone.
    QTest::newRow("capitals and signs stay")
        << QString::fromLatin1("AZ\xC0\xDE\xD7@[`{") << QString::fromLatin1("AZ\xC0\xDE\xD7@[`{");
}

void TestCoreHelpers::upperCaseStaysSingleByte() {
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(upperSingleByte(text), upper);
}

void TestCoreHelpers::instanceLockIsHeldByTheProcess() {
    using Result = InstanceLock::Result;
    TempHome home;
    const QString path = home.filePath("gloomveil.lock");
    QString error;
    // A file left behind by a copy that crashed is only a file.
    home.write("gloomveil.lock", "4242\n");
    {
        InstanceLock first(path);
        QCOMPARE(first.acquire(&error), Result::Acquired);
        QVERIFY(first.isHeld());
        // A second lock on the same path, even in this process, reports HeldElsewhere and is not
        // held.
        InstanceLock second(path);
        QCOMPARE(second.acquire(&error), Result::HeldElsewhere);
        QVERIFY(!second.isHeld());
        // The program folder copied while it runs: the copy's file is free.
        TempHome copy;
        // A copied lock file at another path can be acquired while the original is held.
        QVERIFY(QFile::copy(path, copy.filePath("gloomveil.lock")));
        InstanceLock copied(copy.filePath("gloomveil.lock"));
        QCOMPARE(copied.acquire(&error), Result::Acquired);
    }
    // The holder has gone: the next copy gets the lock.
    InstanceLock later(path);
    QCOMPARE(later.acquire(&error), Result::Acquired);

    // A lock in a folder that doesn't exist reports Failed and fills in the error text.
    InstanceLock nowhere(home.filePath("missing/folder/gloomveil.lock"));
    QCOMPARE(nowhere.acquire(&error), Result::Failed);
    QVERIFY(!error.isEmpty());
}

void TestCoreHelpers::secondCopySaysWhy() {
    TempHome home;
    InstanceLock running(home.filePath("gloomveil.lock"));
    QString error;
    QCOMPARE(running.acquire(&error), InstanceLock::Result::Acquired);
    // Starts the client against a home whose lock this test process holds. The offscreen platform
    // lets it run without a display.
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(GLOOMVEIL_CLIENT_BINARY, {"--home", home.path(), "NORES"});
    QVERIFY(second.waitForStarted(10000));
    // It tells the player in a message box (left open here) and on stderr.
    QByteArray said;
    QDeadlineTimer deadline(30000);
    // Reads stderr in 100 ms steps until the message appears, 30 seconds pass or the process
    // stops. Whatever is left is read once more after the loop.
    while (!said.contains("already running") && !deadline.hasExpired() &&
           second.state() == QProcess::Running) {
        second.waitForReadyRead(100);
        said += second.readAllStandardError();
    }
    said += second.readAllStandardError();
    // The client stays up showing its box, so it is killed.
    second.kill();
    second.waitForFinished(10000);
    QVERIFY2(said.contains("Gloomveil is already running from the folder"), said.constData());
    // The message names the home folder by its absolute path.
    QVERIFY(said.contains(QFileInfo(home.path()).absoluteFilePath().toLocal8Bit()));
}

void TestCoreHelpers::copiedHomeStartsBesideTheRunningOne() {
    // As a player starts a second client: copy the running one's folder,
    // lock file and all, and start the copy.
    TempHome original;
    original.write("ip.txt", "127.0.0.1:9");
    original.write("settings.ini", "[Session]\nConnectAttemptMs=100\n");
    addSignedStartupPictures(original);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(GLOOMVEIL_CLIENT_BINARY, {"--home", original.path(), "NORES"});
    QVERIFY(first.waitForStarted(10000));
    // Waits up to 20 seconds for the first client to create its lock file.
    QDeadlineTimer locked(20000);
    while (!QFile::exists(original.filePath("gloomveil.lock")) && !locked.hasExpired())
        QTest::qWait(50);
    QVERIFY(QFile::exists(original.filePath("gloomveil.lock")));

    TempHome copy;
    // Copies every file, subfolders included, keeping relative paths, so the lock file goes along.
    QDirIterator files(original.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = copy.filePath(QDir(original.path()).relativeFilePath(from));
        QVERIFY(QDir().mkpath(QFileInfo(to).absolutePath()));
        QVERIFY(QFile::copy(from, to));
    }
    QVERIFY(QFile::exists(copy.filePath("gloomveil.lock")));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(GLOOMVEIL_CLIENT_BINARY, {"--home", copy.path(), "NORES"});
    QVERIFY(second.waitForStarted(10000));
    // A copy that thought itself a second instance would end at once.
    QVERIFY(!second.waitForFinished(4000));
    QVERIFY(!second.readAllStandardError().contains("already running"));
    // Kills the second client first, then the first.
    for (QProcess* p : {&second, &first}) {
        p->kill();
        p->waitForFinished(10000);
    }
}

QTEST_MAIN(TestCoreHelpers)
#include "tst_core_helpers.moc"
