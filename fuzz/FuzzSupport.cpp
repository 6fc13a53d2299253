#include "FuzzSupport.h"

#include "FuzzEntries.h"

#include <QApplication>
#include <QCryptographicHash>

#include <algorithm>

namespace gloomveil::fuzz {

void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gloomveil-fuzz";
    static char* argv[] = {name, nullptr};
    // Lives for the process: the fuzzer calls the entry until it exits.
    static QApplication* application = new QApplication(argc, argv);
    Q_UNUSED(application);
}

QByteArray dictionaryText(QByteArrayList entries) {
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    QByteArray text;
    for (const QByteArray& entry : entries) {
        if (entry.isEmpty())
            continue;
        text += '"';
        for (const char c : entry) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\')
                text += '\\' + QByteArray(1, c);
            else if (byte < 0x20 || byte > 0x7e)
                text += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
            else
                text += c;
        }
        text += "\"\n";
    }
    return text;
}

QString seedName(const QByteArray& keyword) {
    // The keyword is the seed's content; the name only has to be stable and
    // a plain file name whatever the keyword holds.
    const QByteArray word = keyword.endsWith(':') ? keyword.chopped(1) : keyword;
    const QByteArray digest = QCryptographicHash::hash(word, QCryptographicHash::Sha1);
    return QStringLiteral("keyword-") + QString::fromLatin1(digest.toHex().left(12));
}

void releaseTargets() {
    releaseClient();
    releaseServer();
}

} // namespace gloomveil::fuzz
