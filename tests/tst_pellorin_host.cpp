// The host's side of the control library: finding, loading and asking for a
// control by class name, and the errors a player sees when that fails.

#include "ControlLoader.h"
#include "TellarineInterface.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using gloomveil::pellorin::ControlLoader;
using gloomveil::pellorin::TellarineClassName;
using gloomveil::pellorin::TellarineInterface;

namespace {

// The folder the loader searches, fixed at build time through the PELLORIN_PROGRAM_DIR macro.
const QString ProgramFolder = QStringLiteral(PELLORIN_PROGRAM_DIR);
// The file name the failure rows give to whatever they place in a scratch folder in place of the
// real library.
const QString LibraryFile = QStringLiteral("libpellorin.so");

} // namespace

class TestPellorinHost : public QObject {
    Q_OBJECT

private slots:
    void createsTheControlByClassName();
    void failuresComeBackAsErrors_data();
    void failuresComeBackAsErrors();
};

// On success the control comes back parented to the given host, with an empty error, and
// implements TellarineInterface.
void TestPellorinHost::createsTheControlByClassName() {
    QWidget host;
    const ControlLoader::Result result =
        ControlLoader(ProgramFolder).create(TellarineClassName, &host);
    QVERIFY2(result.control, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.control->parentWidget(), &host);
    QVERIFY(qobject_cast<TellarineInterface*>(result.control));
}

void TestPellorinHost::failuresComeBackAsErrors_data() {
    QTest::addColumn<QString>("folderContent");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("expectedError");

    // folderContent: "program" is the real program folder; otherwise a fresh
    // folder holding a file named like the library with that content.
    QTest::newRow("unknown class name")
        << QStringLiteral("program") << QStringLiteral("ctlTellarine.Nothing")
        << QStringLiteral("has no control \"ctlTellarine.Nothing\"");
    // The class name is matched with case taken into account, so the all-capitals form is
    // rejected.
    QTest::newRow("class name in other case")
        << QStringLiteral("program") << QStringLiteral("CTLTELLARINE.TELLARINE")
        << QStringLiteral("has no control");
    QTest::newRow("empty class name")
        << QStringLiteral("program") << QString() << QStringLiteral("has no control");
    QTest::newRow("library missing") << QStringLiteral("none") << TellarineClassName
                                     << QStringLiteral("\"pellorin\" was not found in");
    QTest::newRow("library is not a library")
        << QStringLiteral("garbage") << TellarineClassName << QStringLiteral("could not be loaded");
    QTest::newRow("library is another Qt plugin")
        << QStringLiteral("qt-plugin") << TellarineClassName
        << QStringLiteral("is not a control library");
}

void TestPellorinHost::failuresComeBackAsErrors() {
    QFETCH(QString, folderContent);
    QFETCH(QString, className);
    QFETCH(QString, expectedError);

    // The scratch folder is left empty for the "none" row, so the library cannot be found there.
    QTemporaryDir folder;
    QString programFolder = folder.path();
    if (folderContent == QLatin1String("program")) {
        programFolder = ProgramFolder;
    } else if (folderContent == QLatin1String("garbage")) {
        QFile file(folder.filePath(LibraryFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a shared library\n");
    } else if (folderContent == QLatin1String("qt-plugin")) {
        // Qt's minimal platform plugin is a real Qt plugin, but not one that provides controls.
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platforms/libqminimal.so");
        if (!QFile::exists(plugin))
            QSKIP("Qt's minimal platform plugin is not installed");
        QVERIFY(QFile::copy(plugin, folder.filePath(LibraryFile)));
    }

    QWidget host;
    const ControlLoader::Result result = ControlLoader(programFolder).create(className, &host);
    QVERIFY(!result.control);
    QVERIFY2(result.error.contains(expectedError), qPrintable(result.error));
    // After a failure the host has no child widgets left.
    QVERIFY(host.findChildren<QWidget*>().isEmpty());
}

QTEST_MAIN(TestPellorinHost)
#include "tst_pellorin_host.moc"
