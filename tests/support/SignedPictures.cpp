#include "SignedPictures.h"

#include "TempHome.h"
#include "clsSecurity.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>

namespace gloomveil::test {

namespace {

QByteArray jpegBytes(int seed) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 160, 120));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

/// One key pair per test program, and each picture signed once with it: a
/// new key and a hundred RSA signatures for every client a test composes
/// cost more than the test itself. The signature file is the same for
/// every folder, as it covers only the picture's bytes.
class Signer {
public:
    static Signer& instance() {
        static Signer signer;
        return signer;
    }

    void giveKeys(const TempHome& home) const {
        if (QFile::exists(home.filePath(QStringLiteral("Gloomveil.pub"))))
            return;
        for (const QString& name : {QStringLiteral("Gloomveil.pub"), QStringLiteral("Gloomveil.pri")})
            home.write(name, m_keys.read(name));
    }

    void sign(const TempHome& home, const QString& name, int seed) {
        const QString file = QStringLiteral("Resources/") +
                             QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                             QStringLiteral(".jpg");
        const Signed& picture = signedPicture(seed);
        home.write(file, picture.bytes);
        home.write(file + QStringLiteral(".sgn"), picture.signature);
    }

private:
    struct Signed {
        QByteArray bytes;
        QByteArray signature;
    };

    Signer() { clsSecurity(m_keys.home()).CreateKeyPair(QStringLiteral("Gloomveil")); }

    const Signed& signedPicture(int seed) {
        auto found = m_signed.find(seed);
        if (found == m_signed.end()) {
            const QString file = QStringLiteral("%1.jpg").arg(seed);
            m_keys.write(file, jpegBytes(seed));
            clsSecurity(m_keys.home()).SignFile(QStringLiteral("Gloomveil"), m_keys.filePath(file));
            found = m_signed.insert(seed, {m_keys.read(file), m_keys.read(file + QStringLiteral(".sgn"))});
        }
        return *found;
    }

    TempHome m_keys;
    QHash<int, Signed> m_signed;
};

} // namespace

void addSignedPicture(const TempHome& home, const QString& name) {
    Signer::instance().giveKeys(home);
    Signer::instance().sign(home, name, 7);
}

void addSignedStartupPictures(const TempHome& home) {
    Signer& signer = Signer::instance();
    signer.giveKeys(home);
    signer.sign(home, QStringLiteral("bg3"), 0);
    for (int n = 1; n <= 52; ++n) {
        signer.sign(home, QStringLiteral("small\\%1").arg(n), n);
        signer.sign(home, QString::number(n), n);
    }
}

} // namespace gloomveil::test
