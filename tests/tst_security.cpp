// Signing and verifying picture files: the key blobs, the signature byte
// order (checked against the openssl tool), tampering and the error codes.
#include "RaisedError.h"
#include "TempHome.h"
#include "clsSecurity.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <functional>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// The key files the tests read back, Gloomveil.pub and Gloomveil.pri, are named after this.
const QString KeyName = "Gloomveil";

/// A temporary program folder with a fresh key pair and a security object.
struct SigningFixture {
    // home is declared before security because members are built in declaration order, and
    // security is given home.home() as it is built.
    TempHome home;
    clsSecurity security{home.home()};

    // Every fixture therefore starts with both key files present, which the refusal and half-pair
    // tests rely on.
    SigningFixture() { security.CreateKeyPair(KeyName); }

    // Writes content under the given relative name in the temporary folder and returns the full
    // path that SignFile and VerifyFile take.
    QString picture(const QString& name, const QByteArray& content) const {
        home.write(name, content);
        return home.filePath(name);
    }
};

/// Runs fn and returns the error it raised; number 0 when it raised none.
RaisedError raisedBy(const std::function<void()>& fn) {
    // Only RaisedError is caught; any other exception leaves the test through fn.
    try {
        fn();
    } catch (const RaisedError& error) {
        return error;
    }
    // With number 0 here, a QCOMPARE against an expected code fails visibly when nothing was
    // raised.
    return RaisedError(0, {}, {});
}

// Taken by value, so the caller's bytes are untouched; the tests use it to turn the stored
// little-endian signature into the big-endian form the openssl tool uses, and back.
QByteArray reversed(QByteArray bytes) {
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

/// Reads a number out of a key blob by its documented place: little-endian
/// bytes at an offset. Written apart from the program's own blob reader so
/// that the two cannot share a mistake.
QString blobNumberHex(const QByteArray& blob, int offset, int width) {
    // Example: the public exponent 65537 sits at offset 16 as bytes 01 00 01 00, so
    // blobNumberHex(pub, 16, 4) reverses them to 00 01 00 01 and returns "0x00010001".
    return "0x" + QString::fromLatin1(reversed(blob.mid(offset, width)).toHex());
}

/// The openssl command-line tool, given files in a working folder.
class OpensslTool {
public:
    explicit OpensslTool(QString folder)
        : m_folder(std::move(folder)) {}

    // Output is merged so a warning shows the tool's error text; true only when the process ends
    // normally with exit code 0, and a 60-second timeout returns false without touching output.
    bool run(const QStringList& arguments, QByteArray* output = nullptr) const {
        QProcess process;
        process.setWorkingDirectory(m_folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("openssl", arguments);
        if (!process.waitForFinished(60000))
            return false;
        const QByteArray out = process.readAll();
        if (output)
            *output = out;
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            qWarning("openssl %s: %s", qPrintable(arguments.join(' ')), out.constData());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    /// DER of an ASN.1 SEQUENCE of INTEGERs, made by the tool itself.
    bool derFromIntegers(const QString& derName, const QStringList& integers) const {
        // With the two public integers this becomes "asn1=SEQUENCE:key", "[key]",
        // "n0=INTEGER:0x…", "n1=INTEGER:0x00010001", one per line, which asn1parse -genconf
        // encodes.
        QByteArray config = "asn1=SEQUENCE:key\n[key]\n";
        for (qsizetype i = 0; i < integers.size(); ++i)
            config += QStringLiteral("n%1=INTEGER:%2\n").arg(i).arg(integers.at(i)).toLatin1();
        QFile file(m_folder + "/" + derName + ".cnf");
        // A short write also counts as failure, so the tool is never given a partial
        // configuration.
        if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size())
            return false;
        // Closed before the tool runs so that the whole configuration has reached the file it
        // reads.
        file.close();
        return run({"asn1parse", "-genconf", derName + ".cnf", "-out", derName, "-noout"});
    }

private:
    QString m_folder;
};

} // namespace

class TestSecurity : public QObject {
    Q_OBJECT
private slots:
    void keyFilesHaveTheBlobLayout();
    void signedFilesVerify_data();
    void signedFilesVerify();
    void changesAfterSigningFail_data();
    void changesAfterSigningFail();
    void errorsCarryCodeSourceAndMessage_data();
    void errorsCarryCodeSourceAndMessage();
    void createKeyPairRefusesWhenBothKeysExist();
    void createKeyPairRenewsAHalfPair_data();
    void createKeyPairRenewsAHalfPair();
    void opensslToolAgreesOnByteOrder_data();
    void opensslToolAgreesOnByteOrder();
};

// The sizes follow from a 512-bit key: 84 is the 8-byte header, 12 bytes of magic, bit length and
// exponent, and a 64-byte modulus; 308 adds five 32-byte halves and a 64-byte private exponent.
void TestSecurity::keyFilesHaveTheBlobLayout() {
    SigningFixture f;
    const QByteArray pub = f.home.read("Gloomveil.pub");
    const QByteArray pri = f.home.read("Gloomveil.pri");
    QCOMPARE(pub.size(), 84);
    QCOMPARE(pri.size(), 308);

    // BLOBHEADER: type, version 2, reserved 0, CALG_RSA_SIGN; RSAPUBKEY: magic, bit length.
    QCOMPARE(pub.left(8).toHex(), QByteArray("0602000000240000"));
    // Only the first byte, the blob type, differs from the public header.
    QCOMPARE(pri.left(8).toHex(), QByteArray("0702000000240000"));
    QCOMPARE(pub.mid(8, 4), QByteArray("RSA1"));
    QCOMPARE(pri.mid(8, 4), QByteArray("RSA2"));
    // The bit length sits at offset 12 and the public exponent at 16, both little-endian, ahead of
    // the modulus at 20.
    QCOMPARE(qFromLittleEndian<quint32>(pub.constData() + 12), 512u);
    QCOMPARE(qFromLittleEndian<quint32>(pub.constData() + 16), 65537u);
    // Both blobs hold the same public half; a 512-bit modulus has its top bit set and is odd.
    QCOMPARE(pri.mid(12, 72), pub.mid(12, 72));
    // The modulus is stored little-endian from offset 20 to 83, so byte 83 holds its most
    // significant bits and byte 20 its least significant.
    QVERIFY(static_cast<quint8>(pub.at(83)) & 0x80);
    QVERIFY(static_cast<quint8>(pub.at(20)) & 0x01);
}

void TestSecurity::signedFilesVerify_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("zero length") << QByteArray();
    QTest::newRow("one byte") << QByteArray("x");
    // The lengths 511, 512 and 513 sit on either side of a 512-byte boundary in case hashing works
    // in blocks of that size.
    QTest::newRow("one block less one") << QByteArray(511, 'a');
    QTest::newRow("exactly one block") << QByteArray(512, 'b');
    QTest::newRow("a block and one byte") << QByteArray(513, 'c');
    QTest::newRow("several blocks") << QByteArray(5000, '\xff');
}

void TestSecurity::signedFilesVerify() {
    QFETCH(QByteArray, content);
    SigningFixture f;
    const QString path = f.picture("Resources/small/1.jpg", content);
    f.security.SignFile(KeyName, path);
    // The signature goes beside the picture with .sgn appended, and is always 64 bytes, the
    // modulus size, whatever the picture's length.
    QCOMPARE(f.home.read("Resources/small/1.jpg.sgn").size(), 64);
    QVERIFY(f.security.VerifyFile(KeyName, path));
    // A fresh instance, as the picture loader uses, agrees.
    clsSecurity other(f.home.home());
    QVERIFY(other.VerifyFile(KeyName, path));
}

void TestSecurity::changesAfterSigningFail_data() {
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("offset");
    // Offsets 0 and 1023 are the first and last bytes of the 1024-byte picture, 17 lies inside the
    // 64-byte signature, and 40 inside the modulus at offsets 20 to 83.
    QTest::newRow("first byte of the picture") << "bg3.jpg" << 0;
    QTest::newRow("last byte of the picture") << "bg3.jpg" << 1023;
    QTest::newRow("a byte of the signature") << "bg3.jpg.sgn" << 17;
    QTest::newRow("a byte of the public key's modulus") << "Gloomveil.pub" << 40;
}

void TestSecurity::changesAfterSigningFail() {
    QFETCH(QString, changed);
    QFETCH(int, offset);
    SigningFixture f;
    // Filled with i * 7 truncated to a byte, so the picture's bytes vary instead of being all
    // zeros.
    QByteArray content(1024, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    const QString path = f.picture("bg3.jpg", content);
    f.security.SignFile(KeyName, path);

    QByteArray bytes = f.home.read(changed);
    // Flipping only the lowest bit of one byte is the smallest change; verification must still
    // fail.
    bytes[offset] = static_cast<char>(bytes.at(offset) ^ 0x01);
    f.home.write(changed, bytes);
    QVERIFY(!f.security.VerifyFile(KeyName, path));
}

void TestSecurity::errorsCarryCodeSourceAndMessage_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("verify without public key")
        << "VerifyFile"
        << "remove Gloomveil.pub" << 108 << "Error importing public key";
    QTest::newRow("verify with a short public key")
        << "VerifyFile"
        << "shorten Gloomveil.pub" << 108 << "Error importing public key";
    QTest::newRow("verify with the private blob as public key")
        << "VerifyFile"
        << "swap keys" << 108 << "Error importing public key";
    QTest::newRow("verify without signature")
        << "VerifyFile"
        << "remove bg5.jpg.sgn" << 110 << "Error reading signature file";
    QTest::newRow("verify with a short signature")
        << "VerifyFile"
        << "shorten bg5.jpg.sgn" << 110 << "Error reading signature file";
    QTest::newRow("verify without picture") << "VerifyFile"
                                            << "remove bg5.jpg" << 105 << "Error generating hash";
    QTest::newRow("sign without private key")
        << "SignFile"
        << "remove Gloomveil.pri" << 109 << "Error importing private key";
    QTest::newRow("sign with the public blob as private key")
        << "SignFile"
        << "swap keys" << 109 << "Error importing private key";
    QTest::newRow("sign without picture") << "SignFile"
                                          << "remove bg5.jpg" << 105 << "Error generating hash";
    QTest::newRow("sign where the signature cannot be written")
        << "SignFile"
        << "block bg5.jpg.sgn" << 107 << "Error writing signature file";
}

void TestSecurity::errorsCarryCodeSourceAndMessage() {
    QFETCH(QString, operation);
    QFETCH(QString, damage);
    QFETCH(int, code);
    QFETCH(QString, message);

    SigningFixture f;
    const QString path = f.picture("bg5.jpg", "picture");
    f.security.SignFile(KeyName, path);
    // For "remove Gloomveil.pub" the verb is "remove" and the file "Gloomveil.pub"; section with
    // only a start index keeps the rest of the text.
    const QString verb = damage.section(' ', 0, 0);
    const QString file = damage.section(' ', 1);
    if (verb == "remove") {
        QVERIFY(QFile::remove(f.home.filePath(file)));
    } else if (verb == "shorten") {
        // chopped(1) drops the last byte, leaving a key or signature one byte short.
        f.home.write(file, f.home.read(file).chopped(1));
    } else if (verb == "block") {
        // A folder in place of the signature file makes writing the signature fail while the
        // picture and key stay readable.
        QVERIFY(QFile::remove(f.home.filePath(file)));
        QVERIFY(QDir(f.home.path()).mkdir(file));
    } else {
        // Swapping keys: the public file gets the 308-byte private blob, and the private file gets
        // the 84-byte public blob padded with zeros to 308 bytes, so only its content is wrong,
        // not its size.
        const QByteArray pub = f.home.read("Gloomveil.pub");
        f.home.write("Gloomveil.pub", f.home.read("Gloomveil.pri"));
        f.home.write("Gloomveil.pri", pub + QByteArray(308 - 84, '\0'));
    }

    const RaisedError error = raisedBy([&] {
        if (operation == "VerifyFile")
            f.security.VerifyFile(KeyName, path);
        else
            f.security.SignFile(KeyName, path);
    });
    // The number is 0x80040000 plus the code, for example 108 gives 0x8004006C, reinterpreted as a
    // negative qint32.
    QCOMPARE(error.number(), static_cast<qint32>(0x80040000u + static_cast<quint32>(code)));
    QCOMPARE(error.source(), "clsSecurity." + operation);
    // Every expected description ends with a single trailing space.
    QCOMPARE(error.description(), message + " ");
}

void TestSecurity::createKeyPairRefusesWhenBothKeysExist() {
    SigningFixture f;
    const QByteArray pub = f.home.read("Gloomveil.pub");
    const QByteArray pri = f.home.read("Gloomveil.pri");
    // Both key files are compared byte for byte afterwards, so the refusal must leave the existing
    // pair untouched.
    const RaisedError error = raisedBy([&] { f.security.CreateKeyPair(KeyName); });
    QCOMPARE(error.number(), static_cast<qint32>(0x80040000u + 111u));
    QCOMPARE(error.source(), QString("clsSecurity.CreateKeyPair"));
    QCOMPARE(error.description(), QString("Error creating key, key already exists "));
    QCOMPARE(f.home.read("Gloomveil.pub"), pub);
    QCOMPARE(f.home.read("Gloomveil.pri"), pri);
}

void TestSecurity::createKeyPairRenewsAHalfPair_data() {
    QTest::addColumn<QString>("kept");
    QTest::newRow("only the public key left") << "Gloomveil.pub";
    QTest::newRow("only the private key left") << "Gloomveil.pri";
}

void TestSecurity::createKeyPairRenewsAHalfPair() {
    QFETCH(QString, kept);
    SigningFixture f;
    const QByteArray oldPub = f.home.read("Gloomveil.pub");
    const QByteArray oldPri = f.home.read("Gloomveil.pri");
    // Deletes the half not kept, leaving one key file.
    QVERIFY(QFile::remove(
        f.home.filePath(kept == "Gloomveil.pub" ? "Gloomveil.pri" : "Gloomveil.pub")));
    f.security.CreateKeyPair(KeyName);

    const QByteArray newPub = f.home.read("Gloomveil.pub");
    const QByteArray newPri = f.home.read("Gloomveil.pri");
    QCOMPARE(newPub.size(), 84);
    QCOMPARE(newPri.size(), 308);
    // Both files differ from before, so the kept half is replaced too and a whole new pair is
    // made.
    QVERIFY(newPub != oldPub);
    QVERIFY(newPri != oldPri);
    const QString path = f.picture("burnt.jpg", "burnt");
    f.security.SignFile(KeyName, path);
    QVERIFY(f.security.VerifyFile(KeyName, path));
}

void TestSecurity::opensslToolAgreesOnByteOrder_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("zero length") << QByteArray();
    QTest::newRow("several blocks") << QByteArray(1300, 'q');
}

void TestSecurity::opensslToolAgreesOnByteOrder() {
    QFETCH(QByteArray, content);
    // Skipped rather than failed where the tool is absent.
    if (QStandardPaths::findExecutable("openssl").isEmpty())
        QSKIP("the openssl command-line tool is not installed");

    SigningFixture f;
    const OpensslTool tool(f.home.path());
    const QByteArray pub = f.home.read("Gloomveil.pub");
    const QByteArray pri = f.home.read("Gloomveil.pri");
    // The same exponent serves in both the public and private standard keys.
    const QString exponent = blobNumberHex(pub, 16, 4);

    // The blobs as standard keys, built by the tool from the documented offsets.
    QVERIFY(tool.derFromIntegers("pub.der", {blobNumberHex(pub, 20, 64), exponent}));
    // Converts the PKCS#1 RSAPublicKey DER into a PEM public key, which dgst -verify takes.
    QVERIFY(tool.run({"rsa", "-RSAPublicKey_in", "-inform", "DER", "-in", "pub.der", "-pubout",
                      "-out", "pub.pem"}));
    // The order is that of an RSA private key: version 0, modulus, public exponent, private
    // exponent at 244, the two primes at 84 and 116, the two exponents at 148 and 180, and the
    // coefficient at 212.
    QVERIFY(tool.derFromIntegers("pri.der",
                                 {"0", blobNumberHex(pri, 20, 64), exponent,
                                  blobNumberHex(pri, 244, 64), blobNumberHex(pri, 84, 32),
                                  blobNumberHex(pri, 116, 32), blobNumberHex(pri, 148, 32),
                                  blobNumberHex(pri, 180, 32), blobNumberHex(pri, 212, 32)}));

    // Our signature, turned big-endian, verifies with the tool.
    const QString path = f.picture("T12.jpg", content);
    // dgst is told -md5, so the tool's check passes only when SignFile hashes the picture with
    // MD5.
    f.security.SignFile(KeyName, path);
    f.home.write("ours.bin", reversed(f.home.read("T12.jpg.sgn")));
    QByteArray output;
    QVERIFY(tool.run({"dgst", "-md5", "-verify", "pub.pem", "-signature", "ours.bin", "T12.jpg"},
                     &output));
    QVERIFY2(output.contains("Verified OK"), output.constData());

    // The tool's signature, stored little-endian, verifies with VerifyFile.
    QVERIFY(tool.run(
        {"dgst", "-md5", "-sign", "pri.der", "-keyform", "DER", "-out", "theirs.bin", "T12.jpg"}));
    const QByteArray theirs = f.home.read("theirs.bin");
    // The tool's signature is also 64 bytes, matching the length SignFile writes.
    QCOMPARE(theirs.size(), 64);
    f.home.write("T12.jpg.sgn", reversed(theirs));
    QVERIFY(f.security.VerifyFile(KeyName, path));
    // Left big-endian it must not verify: the order is part of the format.
    f.home.write("T12.jpg.sgn", theirs);
    QVERIFY(!f.security.VerifyFile(KeyName, path));
}

QTEST_GUILESS_MAIN(TestSecurity)
#include "tst_security.moc"
