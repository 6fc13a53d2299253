// The fuzz targets' inputs, replayed in the ordinary build through the same
// entry functions the fuzzer calls: every seed of the corpus, and every
// input a fuzz run once found failing (named after the fault it caught).
// The dictionaries and the keyword seeds follow the registered tables.
#include "FuzzEntries.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

using namespace gloomveil;

namespace {

const QString FuzzFolder = QStringLiteral(GLOOMVEIL_FUZZ_FOLDER);

struct Target {
    const char* name;
    std::function<int(const std::uint8_t*, std::size_t)> entry;
};

const QList<Target>& targets() {
    static const QList<Target> all{{"client_inbound", fuzz::clientInbound},
                                   {"server_texts", fuzz::serverTexts},
                                   {"file_readers", fuzz::fileReaders}};
    return all;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GLOOMVEIL_WRITE_FUZZ_FILES=1 writes the generated files instead of
// comparing them (after a keyword was added or removed).
bool writing() {
    return qEnvironmentVariableIntValue("GLOOMVEIL_WRITE_FUZZ_FILES") == 1;
}

} // namespace

class TestFuzzInputs : public QObject {
    Q_OBJECT
private slots:
    void replay_data();
    void replay();
    void generatedFilesFollowTheTables();
    void cleanupTestCase() { fuzz::releaseTargets(); }
};

void TestFuzzInputs::replay_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("path");
    for (int t = 0; t < targets().size(); ++t) {
        for (const char* kind : {"regressions", "corpus"}) {
            const QDir dir(FuzzFolder + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') +
                           QLatin1String(targets()[t].name));
            for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(
                    QStringLiteral("%1/%2/%3")
                        .arg(QLatin1String(kind), QLatin1String(targets()[t].name), file)))
                    << t << dir.filePath(file);
        }
    }
}

void TestFuzzInputs::replay() {
    QFETCH(int, target);
    QFETCH(QString, path);
    const QByteArray input = readAll(path);
    // A fault shows as a sanitizer's report and the program's end; -1 only
    // tells the fuzzer not to keep the input.
    const int result = targets()[target].entry(
        reinterpret_cast<const std::uint8_t*>(input.constData()), static_cast<std::size_t>(input.size()));
    QVERIFY(result == 0 || result == -1);
}

void TestFuzzInputs::generatedFilesFollowTheTables() {
    struct Generated {
        QString target;
        QByteArray dictionary;
        QMap<QString, QByteArray> seeds;
    };
    const QList<Generated> all{
        {QStringLiteral("client_inbound"), fuzz::clientDictionary(), fuzz::clientKeywordSeeds()},
        {QStringLiteral("server_texts"), fuzz::serverDictionary(), fuzz::serverKeywordSeeds()}};
    const QString stale = QStringLiteral(" is stale: run tst_fuzz_inputs with "
                                         "GLOOMVEIL_WRITE_FUZZ_FILES=1 and commit the files");
    for (const Generated& g : all) {
        const QString dictionaryPath = FuzzFolder + QLatin1Char('/') + g.target + ".dict";
        QDir corpus(FuzzFolder + "/corpus/" + g.target);
        const QStringList present = corpus.entryList({"keyword-*"}, QDir::Files, QDir::Name);
        if (writing()) {
            QFile dictionary(dictionaryPath);
            QVERIFY(dictionary.open(QIODevice::WriteOnly | QIODevice::Truncate));
            dictionary.write(g.dictionary);
            corpus.mkpath(".");
            for (const QString& name : present)
                corpus.remove(name);
            for (auto seed = g.seeds.cbegin(); seed != g.seeds.cend(); ++seed) {
                QFile file(corpus.filePath(seed.key()));
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(seed.value());
            }
            continue;
        }
        QVERIFY2(readAll(dictionaryPath) == g.dictionary, qPrintable(dictionaryPath + stale));
        QVERIFY2(present == g.seeds.keys(), qPrintable(corpus.path() + "/keyword-*" + stale));
        for (const QString& name : present)
            QVERIFY2(readAll(corpus.filePath(name)) == g.seeds.value(name),
                     qPrintable(corpus.filePath(name) + stale));
    }
}

QTEST_MAIN(TestFuzzInputs)
#include "tst_fuzz_inputs.moc"
