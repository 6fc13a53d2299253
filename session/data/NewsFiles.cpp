#include "NewsFiles.h"

#include "TextFiles.h"

#include <QFile>

namespace gloomveil {

namespace {
const QString DeliveredNews = QStringLiteral("WHATSNEW.TXT");
const QString ShownNews = QStringLiteral("WHATSNEWFULL.TXT");
} // namespace

void UpdateWhatsNew(const HomeFolder& programFolder) {
    const QString delivered = programFolder.filePath(DeliveredNews);
    if (!QFile::exists(delivered))
        return;
    const QString shown = programFolder.writablePath(ShownNews);
    // Keep the delivery when the news cannot be written, so the next start
    // tries again.
    if (!truncateFile(shown))
        return;
    for (const QString& line : readLines(delivered)) {
        if (!appendLine(shown, line))
            return;
    }
    // An installed program cannot remove its delivery; copying the same news
    // again on the next start changes nothing.
    QFile::remove(delivered);
}

QStringList whatsNewItems(const HomeFolder& programFolder) {
    const QString shown = programFolder.writablePath(ShownNews);
    if (!QFile::exists(shown))
        return {QStringLiteral("No Items")};
    return readLines(shown);
}

} // namespace gloomveil
