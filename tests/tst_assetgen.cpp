// The generated program folder: every file the client reads, at the sizes the windows
// expect, signed, well-formed and the same on every run.
#include "ArtRandom.h"
#include "AssetGenerator.h"
#include "ContactSheet.h"
#include "HomeFolder.h"
#include "PortraitTraits.h"
#include "RaisedError.h"
#include "WavWriter.h"
#include "clsSecurity.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace gloomveil::assetgen;

namespace {

// File names of every sound the generator must write under sounds/. Both sounds_data and
// soundsAreDistinct iterate this list, so adding a sound here tests both its header and its
// uniqueness.
const QStringList soundNames{"message.wav",
                             "accessdenied.wav",
                             "poweroff.wav",
                             "poweron.wav",
                             "drop.wav",
                             "crow.wav",
                             "pushasideobject.wav",
                             "pickup.wav",
                             "attack.wav",
                             "attacked.wav",
                             "died.wav",
                             "spell.wav",
                             "spellwarning.wav",
                             "message2.wav",
                             "dice.wav",
                             "levelup.wav",
                             "hit.wav",
                             "miss.wav",
                             "fire.wav",
                             "explode.wav",
                             "intro.wav"};

// Every key each level INI must carry, as Group/Key paths for QSettings. The order matters:
// levels() treats indexes 0–8 (hulls, shields, NextLevel) and 11–17 (the seven Sizes keys) as
// numbers, and skips the two messages and the Pictures keys. Inserting or moving a key shifts
// those ranges.
const QStringList levelKeys{
    "EnemyData/ESHull",    "EnemyData/MMHull",       "EnemyData/ESShield",   "EnemyData/EMShield",
    "BossData/BSHull",     "BossData/BMHull",        "BossData/BSShield",    "BossData/BMShield",
    "LevelData/NextLevel", "LevelData/StartMessage", "LevelData/EndMessage", "Sizes/ESWidth",
    "Sizes/ESHeight",      "Sizes/EMWidth",          "Sizes/EMHeight",       "Sizes/BSWidth",
    "Sizes/BMHeight",      "Sizes/BMWidth",          "Pictures/ESprite",     "Pictures/EMask",
    "Pictures/BigBoss",    "Pictures/BMask",         "Pictures/Background"};

// A file that cannot be opened reads as an empty array, so callers get a failed comparison or size
// check instead of an exception.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paths relative to root, sorted, so two generated trees can be compared as plain lists whatever
// order the directory iterator visits them in.
QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

// Generates one full program folder before any test runs; most slots then read files from it.
// keyPairIsKeptWhenPresent and sameSourceSamePictures build their own folders in separate
// temporary directories.
class tst_assetgen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void pictures_data();
    void pictures();
    void signaturesVerify();
    void doubleSizesShowTheSamePicture();
    void privateKeyStaysOutOfTheProgramFolder();
    void keyPairIsKeptWhenPresent();
    void sounds_data();
    void sounds();
    void soundsAreDistinct();
    void wavEncoding_data();
    void wavEncoding();
    void levels_data();
    void levels();
    void campaignIsWinnable();
    void masksMatchSprites_data();
    void masksMatchSprites();
    void portraitsAreDistinct();
    void demoPlayersPortraitsFitTheirRace();
    void sameSourceSamePictures();
    void familyOption_data();
    void familyOption();
    void contactSheet();

private:
    // Runs AssetGenerator on the two folders and returns whether it succeeded, printing its errors
    // on failure so the QVERIFY that follows has a cause. The default empty family set produces
    // every family the tests below check.
    static bool generate(const QString& program, const QString& keys,
                         const QSet<AssetGenerator::Family>& families = {});
    QString programPath(const QString& relative) const { return m_program.filePath(relative); }

    // Owns the temporary tree holding both the program and keys folders; it is deleted when the
    // test object is destroyed.
    QTemporaryDir m_root;
    QDir m_program;
    QDir m_keys;
};

bool tst_assetgen::generate(const QString& program, const QString& keys,
                            const QSet<AssetGenerator::Family>& families) {
    AssetGenerator generator({QDir(program), QDir(keys), families});
    const bool made = generator.run();
    if (!made)
        qWarning() << generator.errors();
    return made;
}

// Keys go to a sibling folder of the program folder, which lets
// privateKeyStaysOutOfTheProgramFolder check that no .pri file reaches the client's files.
void tst_assetgen::initTestCase() {
    QVERIFY(m_root.isValid());
    m_program = QDir(m_root.filePath("program"));
    m_keys = QDir(m_root.filePath("keys"));
    QVERIFY(generate(m_program.path(), m_keys.path()));
}

// Each row pairs a path relative to the program folder with the exact pixel size the client
// expects for that picture.
void tst_assetgen::pictures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    const QSize window(800, 600);
    QTest::newRow("bg3") << "Resources/bg3.jpg" << window;
    QTest::newRow("bg5") << "Resources/bg5.jpg" << window;
    QTest::newRow("burnt") << "Resources/burnt.jpg" << window;
    QTest::newRow("NewUserBackground") << "Resources/NewUserBackground.jpg" << QSize(640, 480);
    // One picture per hour, T0 to T23.
    for (int hour = 0; hour < 24; ++hour)
        QTest::addRow("T%d", hour) << QString("Resources/T%1.jpg").arg(hour) << QSize(120, 72);
    // Portraits 1 to 52, each as a full JPEG, a small JPEG and a pressed-state PNG.
    for (int n = 1; n <= 52; ++n) {
        QTest::addRow("portrait %d", n) << QString("Resources/%1.jpg").arg(n) << QSize(180, 225);
        QTest::addRow("small %d", n) << QString("Resources/small/%1.jpg").arg(n) << QSize(72, 90);
        QTest::addRow("pressed %d", n)
            << QString("Images/small-pressed/%1.png").arg(n) << QSize(72, 90);
    }
    // The pictures the client scales, each also at double size for scaled
    // screens.
    for (const int ratio : {1, 2}) {
        const QString twice = ratio == 2 ? "@2x" : "";
        for (int n = 1; n <= 64; ++n)
            QTest::addRow("item %d%s", n, qPrintable(twice))
                << QString("Images/items/%1%2.png").arg(n).arg(twice) << QSize(48, 48) * ratio;
        // Every picture number of the map-code table, and the keyed ones.
        for (int n = 1; n <= 28; ++n)
            QTest::addRow("map %d%s", n, qPrintable(twice))
                << QString("Images/map/%1%2.png").arg(n).arg(twice) << QSize(21, 21) * ratio;
        for (const char* key : {"grey", "path", "player", "wall"})
            QTest::addRow("map %s%s", key, qPrintable(twice))
                << QString("Images/map/%1%2.png").arg(key, twice) << QSize(21, 21) * ratio;
        for (int n = 1; n <= 2; ++n)
            QTest::addRow("hand %d%s", n, qPrintable(twice))
                << QString("Images/hand-icons/%1%2.png").arg(n).arg(twice) << QSize(32, 32) * ratio;
        for (int n = 1; n <= 4; ++n)
            QTest::addRow("misc %d%s", n, qPrintable(twice))
                << QString("Images/misc/%1%2.png").arg(n).arg(twice) << QSize(32, 32) * ratio;
        for (int n = 0; n < 16; ++n)
            QTest::addRow("title frame %d%s", n, qPrintable(twice))
                << QString("Animation/title/%1%2.png").arg(n, 3, 10, QChar('0')).arg(twice)
                << QSize(320, 96) * ratio;
    }
    // Application icons exist at one size each, with no @2x variant.
    for (const int n : {16, 24, 32, 48, 64, 128, 256, 512})
        QTest::addRow("application icon %d", n)
            << QString("Images/application/gloomveil-%1.png").arg(n) << QSize(n, n);
    const QString grx = "SpaceShooter/grx/";
    // Each width is written as a count times a width; for example, ship0 is 4 × 54 = 216 wide and
    // 59 high.
    const QList<std::pair<QString, QSize>> sheets{
        {"ship0", QSize(4 * 54, 59)}, {"ship1", QSize(4 * 102, 64)},  {"ship2", QSize(4 * 37, 30)},
        {"shot", QSize(14, 14)},      {"explode", QSize(7 * 66, 53)}, {"bonus", QSize(5 * 30, 30)},
        {"boss1", QSize(120, 90)},    {"boss5", QSize(120, 90)}};
    // Every sheet has a _mask picture of the same size beside it.
    for (const auto& [name, size] : sheets) {
        QTest::newRow(qPrintable(name)) << grx + name + ".png" << size;
        QTest::newRow(qPrintable(name + " mask")) << grx + name + "_mask.png" << size;
    }
    for (int level = 1; level <= 5; ++level)
        QTest::addRow("space %d", level)
            << grx + QString("space%1.png").arg(level) << QSize(411, 492);
    QTest::newRow("logo") << grx + "logo.png" << QSize(67, 67);
    QTest::newRow("banner") << grx + "banner.png" << QSize(400, 64);
    QTest::newRow("controls") << grx + "controls.png" << QSize(120, 90);
}

// QImage is null when the file is missing or cannot be decoded, so one check covers both cases
// before the size comparison.
void tst_assetgen::pictures() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage picture(programPath(path));
    QVERIFY2(!picture.isNull(), qPrintable(path));
    QCOMPARE(picture.size(), size);
}

void tst_assetgen::doubleSizesShowTheSamePicture() {
    // Halved again, a double-size picture must look like its plain one: a
    // drawing that forgot the size would be cut off or shifted.
    for (const QString path : {"Images/map/4.png", "Images/map/player.png", "Images/items/7.png",
                               "Images/misc/1.png", "Animation/title/000.png"}) {
        // Both images are converted to premultiplied ARGB so their pixels compare in the same
        // format and fully transparent pixels match regardless of stored colour.
        const QImage plain =
            QImage(programPath(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage halved =
            QImage(programPath(path.chopped(4) + "@2x.png"))
                .scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(!plain.isNull() && !halved.isNull(), qPrintable(path));
        qint64 difference = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb a = plain.pixel(x, y);
                const QRgb b = halved.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        // Mean absolute difference per channel. A 21×21 map tile has 4 × 441 = 1764 channel
        // values, so a total difference of 10000 gives about 5.67 and passes the limit of 6.
        const double perChannel = double(difference) / (4.0 * plain.width() * plain.height());
        QVERIFY2(perChannel < 6.0, qPrintable(path + ": " + QString::number(perChannel)));
    }
}

// Checks every JPEG under Resources, including the small portraits, against the public key in the
// program folder.
void tst_assetgen::signaturesVerify() {
    gloomveil::clsSecurity security{gloomveil::HomeFolder(m_program.path())};
    QDirIterator it(programPath("Resources"), {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        const QString picture = it.next();
        try {
            QVERIFY2(security.VerifyFile("Gloomveil", picture), qPrintable(picture));
        } catch (const gloomveil::RaisedError& error) {
            // VerifyFile reports some failures by throwing RaisedError; catching it turns the
            // throw into a test failure that names the picture.
            QFAIL(qPrintable(error.description() + picture));
        }
        ++checked;
    }
    // Without this check, an empty or missing Resources folder would pass with nothing verified.
    QVERIFY(checked > 0);
}

// Checks that the public key is present at its exact size in both folders with identical bytes.
// The private key exists only in the keys folder, and no file anywhere under the program folder
// ends in .pri.
void tst_assetgen::privateKeyStaysOutOfTheProgramFolder() {
    QVERIFY(QFile::exists(programPath("Gloomveil.pub")));
    QCOMPARE(QFileInfo(programPath("Gloomveil.pub")).size(), 84);
    QCOMPARE(QFileInfo(m_keys.filePath("Gloomveil.pri")).size(), 308);
    QCOMPARE(readAll(programPath("Gloomveil.pub")), readAll(m_keys.filePath("Gloomveil.pub")));
    const QStringList everything = filesUnder(m_program.path());
    for (const QString& file : everything)
        QVERIFY2(!file.endsWith(".pri"), qPrintable(file));
}

// Uses its own temporary tree and generates only the Resources family, so the shared program
// folder from initTestCase is left alone.
void tst_assetgen::keyPairIsKeptWhenPresent() {
    QTemporaryDir root;
    const QString program = root.filePath("program");
    const QString keys = root.filePath("keys");
    QVERIFY(generate(program, keys, {AssetGenerator::Family::Resources}));
    const QByteArray firstKey = readAll(keys + "/Gloomveil.pri");
    // A second run with both key files present must reuse the same private key byte for byte.
    QVERIFY(generate(program, keys, {AssetGenerator::Family::Resources}));
    QCOMPARE(readAll(keys + "/Gloomveil.pri"), firstKey);

    // Half a pair is no pair: a fresh one is made and every picture re-signed with it.
    QVERIFY(QFile::remove(keys + "/Gloomveil.pub"));
    QVERIFY(generate(program, keys, {AssetGenerator::Family::Resources}));
    // With only the private key left, the run must produce a different private key.
    QVERIFY(readAll(keys + "/Gloomveil.pri") != firstKey);
    QCOMPARE(readAll(program + "/Gloomveil.pub"), readAll(keys + "/Gloomveil.pub"));
    gloomveil::clsSecurity security{gloomveil::HomeFolder(program)};
    // Verifying a picture against the new public key shows the pictures were signed again with the
    // new pair.
    QVERIFY(security.VerifyFile("Gloomveil", program + "/Resources/small/52.jpg"));
}

void tst_assetgen::sounds_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : soundNames)
        QTest::newRow(qPrintable(name)) << name;
}

// Checks the 44-byte canonical header: PCM format 1, mono, 22050 Hz, byte rate 22050 × 2, block
// align 2, 16 bits. For example, a 44144-byte file has 44100 data bytes, which is 22050 samples,
// or 1.0 second.
void tst_assetgen::sounds() {
    QFETCH(QString, name);
    const QByteArray wav = readAll(programPath("sounds/" + name));
    QVERIFY2(wav.size() > 44, qPrintable(name));
    // These readers index raw bytes; they rely on the size check above, because QVERIFY2 returns
    // from the slot before any out-of-range read.
    const auto u32 = [&](int at) {
        return qFromLittleEndian<quint32>(wav.constData() + at);
    };
    const auto u16 = [&](int at) {
        return qFromLittleEndian<quint16>(wav.constData() + at);
    };
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(u32(4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u32(16), 16u);
    QCOMPARE(u16(20), quint16(1));
    QCOMPARE(u16(22), quint16(1));
    QCOMPARE(u32(24), 22050u);
    QCOMPARE(u32(28), 22050u * 2);
    QCOMPARE(u16(32), quint16(2));
    QCOMPARE(u16(34), quint16(16));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QCOMPARE(u32(40), quint32(wav.size() - 44));
    const double seconds = (wav.size() - 44) / 2.0 / 22050;
    QVERIFY2(seconds >= 0.1 && seconds <= 2.0, qPrintable(QString::number(seconds)));
    int peak = 0;
    // The at + 1 < size bound stops before a trailing odd byte. The peak must exceed 16000, about
    // half of the 16-bit maximum of 32767.
    for (qsizetype at = 44; at + 1 < wav.size(); at += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + at))));
    QVERIFY2(peak > 16000, "a sound must be clearly audible");
}

// Hashes only the sample data after the header, so two sounds count as the same only when their
// audio bytes are identical. One hash per name in the set means every sound is different.
void tst_assetgen::soundsAreDistinct() {
    QSet<QByteArray> seen;
    for (const QString& name : soundNames)
        seen.insert(QCryptographicHash::hash(readAll(programPath("sounds/" + name)).mid(44),
                                             QCryptographicHash::Sha1));
    QCOMPARE(seen.size(), soundNames.size());
    // The folder holds only lower-cased names: the player looks them up lower-cased.
    for (const QString& file : QDir(programPath("sounds")).entryList(QDir::Files))
        QCOMPARE(file, file.toLower());
}

// Expected data bytes are little-endian 16-bit samples: 1.0 gives 0x7fff and -1.0 gives 0x8001
// (-32767). Values beyond ±1 encode like ±1, 0.5 gives 0x4000, and no samples give no data bytes.
void tst_assetgen::wavEncoding_data() {
    QTest::addColumn<QList<float>>("samples");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("silence and full scale")
        << QList<float>{0.0f, 1.0f, -1.0f} << QByteArray::fromHex("0000ff7f0180");
    QTest::newRow("clipped") << QList<float>{3.0f, -3.0f} << QByteArray::fromHex("ff7f0180");
    QTest::newRow("half") << QList<float>{0.5f} << QByteArray::fromHex("0040");
    QTest::newRow("empty") << QList<float>{} << QByteArray();
}

// The header stays 44 bytes even for no samples. The data size at offset 40 equals the sample
// bytes, and the RIFF size at offset 4 is 36 plus that, which is the file size minus 8.
void tst_assetgen::wavEncoding() {
    QFETCH(QList<float>, samples);
    QFETCH(QByteArray, data);
    const QByteArray wav = WavWriter::encode(samples);
    QCOMPARE(wav.size(), 44 + data.size());
    QCOMPARE(wav.mid(44), data);
    QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(data.size()));
    QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(36 + data.size()));
}

void tst_assetgen::levels_data() {
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 5; ++level)
        QTest::addRow("level%d", level) << level;
}

// Every key must exist, read back as a single string of at most 255 characters, and name sprite,
// mask and background files whose sizes fit the shooter's frame layout.
void tst_assetgen::levels() {
    QFETCH(int, level);
    const QString path = programPath(QString("SpaceShooter/levels/level%1.ini").arg(level));
    QVERIFY(QFile::exists(path));
    QSettings ini(path, QSettings::IniFormat);
    for (const QString& key : levelKeys) {
        QVERIFY2(ini.contains(key), qPrintable(key));
        // A comma would make an INI reader return a list instead of the text.
        QCOMPARE(ini.value(key).typeId(), QMetaType::QString);
        QVERIFY2(ini.value(key).toString().size() <= 255, qPrintable(key));
    }
    // Selects the nine EnemyData, BossData and NextLevel keys plus the seven Sizes keys, skipping
    // StartMessage, EndMessage and the Pictures names.
    for (const QString& key : levelKeys.mid(0, 9) + levelKeys.mid(11, 7)) {
        bool number = false;
        ini.value(key).toString().toLongLong(&number);
        QVERIFY2(number, qPrintable(key));
    }
    const int width = ini.value("Sizes/ESWidth").toInt();
    const int height = ini.value("Sizes/ESHeight").toInt();
    QVERIFY(width > 0 && width < 411);
    QVERIFY2(height > 0 && height <= 39, "frames are 39 pixels apart");
    const QDir grx(programPath("SpaceShooter/grx"));
    // Both the enemy sprite and its mask are ESWidth wide and 4 × 39 = 156 high.
    for (const char* key : {"Pictures/ESprite", "Pictures/EMask"})
        QCOMPARE(QImage(grx.filePath(ini.value(key).toString())).size(), QSize(width, 4 * 39));
    QCOMPARE(QImage(grx.filePath(ini.value("Pictures/Background").toString())).size(),
             QSize(411, 492));
    for (const char* key : {"Pictures/BigBoss", "Pictures/BMask"})
        QVERIFY(QFile::exists(grx.filePath(ini.value(key).toString())));
}

// Reads the five levels in order. The NextLevel score and the enemies' hull plus shield must both
// rise strictly from one level to the next, starting above zero.
void tst_assetgen::campaignIsWinnable() {
    qint64 previousScore = 0;
    int previousToughness = 0;
    for (int level = 1; level <= 5; ++level) {
        QSettings ini(programPath(QString("SpaceShooter/levels/level%1.ini").arg(level)),
                      QSettings::IniFormat);
        const qint64 score = ini.value("LevelData/NextLevel").toLongLong();
        const int toughness =
            ini.value("EnemyData/ESHull").toInt() + ini.value("EnemyData/ESShield").toInt();
        QVERIFY2(score > previousScore, "each level needs a higher score");
        QVERIFY2(toughness > previousToughness, "each level's enemies are tougher");
        previousScore = score;
        previousToughness = toughness;
    }
    QVERIFY2(!QFile::exists(programPath("SpaceShooter/levels/level6.ini")),
             "the missing successor is how the game is won");
}

// Sprite names whose PNG and _mask PNG are both expected in SpaceShooter/grx.
void tst_assetgen::masksMatchSprites_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"ship0", "ship1", "ship2", "shot", "explode", "bonus", "enemy1",
                             "enemy3", "enemy5", "boss2"})
        QTest::newRow(name) << QString(name);
}

void tst_assetgen::masksMatchSprites() {
    // AND with the mask then OR with the sprite: wherever the mask lets the background
    // through, the sprite must be black or it would tint the background.
    QFETCH(QString, name);
    const QDir grx(programPath("SpaceShooter/grx"));
    const QImage sprite = QImage(grx.filePath(name + ".png")).convertToFormat(QImage::Format_RGB32);
    const QImage mask =
        QImage(grx.filePath(name + "_mask.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(sprite.size(), mask.size());
    int covered = 0;
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            // The mask may only be pure black or pure white; any grey would blend sprite and
            // background.
            QVERIFY(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255));
            if (m == qRgb(255, 255, 255))
                QCOMPARE(sprite.pixel(x, y), qRgb(0, 0, 0));
            else
                ++covered;
        }
    }
    // At least a tenth of the pixels must be masked black. For the 14×14 shot, 196 / 10 truncates
    // to 19, so 20 covered pixels are needed.
    QVERIFY2(covered > sprite.width() * sprite.height() / 10, "the sprite shows something");
}

// The demo players each have a portrait of their own that shows their race.
void tst_assetgen::demoPlayersPortraitsFitTheirRace() {
    using Race = PortraitTraits::Race;
    // Maps the race text stored in the demo accounts file to the race the portrait generator uses.
    const QHash<QString, Race> races{
        {"Human", Race::Human}, {"Elf", Race::Elf}, {"Dwarf", Race::Dwarf}};
    // Each child group is one demo player with a portrait number and a race. Portrait numbers must
    // not repeat across players.
    QSettings accounts(QStringLiteral(GLOOMVEIL_DEMO_ACCOUNTS), QSettings::IniFormat);
    const QStringList players = accounts.childGroups();
    QVERIFY(players.size() >= 2);
    QSet<int> portraits;
    for (const QString& player : players) {
        accounts.beginGroup(player);
        const int portrait = accounts.value("portrait").toInt();
        const QString race = accounts.value("race").toString();
        accounts.endGroup();
        QVERIFY2(!portraits.contains(portrait), qPrintable(player));
        portraits.insert(portrait);
        QVERIFY2(races.contains(race), qPrintable(race));
        // A new generator is built for each player, so no lookup shares a generator with an
        // earlier one.
        ArtRandom random(u"portrait");
        QVERIFY2(PortraitTraits::forNumber(portrait, random).race == races.value(race),
                 qPrintable(player));
    }
}

// Shrinks each portrait to 12×15 and uses the raw RGB32 bytes as a set key. Two portraits collide
// only if they are identical at that size, and all 52 must give different keys.
void tst_assetgen::portraitsAreDistinct() {
    QSet<QByteArray> seen;
    for (int n = 1; n <= 52; ++n) {
        const QImage portrait(programPath(QString("Resources/%1.jpg").arg(n)));
        const QImage tiny = portrait.scaled(12, 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        seen.insert(
            QByteArray(reinterpret_cast<const char*>(tiny.constBits()), tiny.sizeInBytes()));
    }
    QCOMPARE(seen.size(), 52);
}

// Generates a complete second program with its own fresh key pair. The file lists must match, and
// every file except the signatures and the public key must match byte for byte.
void tst_assetgen::sameSourceSamePictures() {
    QTemporaryDir other;
    const QString program = other.filePath("program");
    QVERIFY(generate(program, other.filePath("keys")));
    const QStringList ours = filesUnder(m_program.path());
    QCOMPARE(filesUnder(program), ours);
    for (const QString& file : ours) {
        // Signatures and the public key come from a different key pair.
        if (file.endsWith(".sgn") || file == "Gloomveil.pub")
            continue;
        QVERIFY2(readAll(m_program.filePath(file)) == readAll(QDir(program).filePath(file)),
                 qPrintable(file));
    }
}

// A row gives the option text, whether parsing accepts it, and how many families it yields. An
// unknown name rejects the whole list, and an empty text is accepted with zero entries.
void tst_assetgen::familyOption_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("count");
    QTest::newRow("one") << "sounds" << true << 1;
    QTest::newRow("several, spaced, any case") << "Sounds, shooter" << true << 2;
    QTest::newRow("unknown") << "sounds,music" << false << 0;
    QTest::newRow("empty means all") << "" << true << 0;
}

// The family count is compared only for accepted lists; a rejected list is checked by its return
// value alone.
void tst_assetgen::familyOption() {
    QFETCH(QString, list);
    QFETCH(bool, accepted);
    QFETCH(int, count);
    QSet<AssetGenerator::Family> families;
    QCOMPARE(AssetGenerator::parseFamilies(list, families), accepted);
    if (accepted)
        QCOMPARE(families.size(), count);
}

// Renders the misc folder, which holds four pictures and their @2x copies, so the sheet must be
// wider than four default cells. An empty folder and a folder that does not exist both give a null
// image.
void tst_assetgen::contactSheet() {
    const QImage sheet = ContactSheet().render(QDir(programPath("Images/misc")));
    QVERIFY(!sheet.isNull());
    QVERIFY(sheet.width() > 4 * ContactSheet::defaultCell);
    QTemporaryDir empty;
    QVERIFY(ContactSheet().render(QDir(empty.path())).isNull());
    QVERIFY(ContactSheet().render(QDir(empty.filePath("missing"))).isNull());
}

// QTEST_MAIN supplies main() and runs the private slots in order. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_assetgen)
#include "tst_assetgen.moc"
