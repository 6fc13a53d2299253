#include "SignedPictures.h"

#include "TempHome.h"
#include "clsSecurity.h"

#include <QBuffer>
#include <QFile>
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

void sign(const TempHome& home, const QString& name, int seed) {
    const QString file = QStringLiteral("Resources/") +
                         QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                         QStringLiteral(".jpg");
    home.write(file, jpegBytes(seed));
    clsSecurity(home.home()).SignFile(QStringLiteral("Gloomveil"), home.filePath(file));
}

} // namespace

void addSignedPicture(const TempHome& home, const QString& name) {
    if (!QFile::exists(home.filePath(QStringLiteral("Gloomveil.pub"))))
        clsSecurity(home.home()).CreateKeyPair(QStringLiteral("Gloomveil"));
    sign(home, name, 7);
}

void addSignedStartupPictures(const TempHome& home) {
    if (!QFile::exists(home.filePath(QStringLiteral("Gloomveil.pub"))))
        clsSecurity(home.home()).CreateKeyPair(QStringLiteral("Gloomveil"));
    sign(home, QStringLiteral("bg3"), 0);
    for (int n = 1; n <= 52; ++n) {
        sign(home, QStringLiteral("small\\%1").arg(n), n);
        sign(home, QString::number(n), n);
    }
}

} // namespace gloomveil::test
