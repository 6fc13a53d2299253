/*
 * Line and whole-file text input and output over QFile. Each function opens and closes its own
 * file and converts through the single-byte text helpers, so every character is one byte on disk.
 */
#include "TextFiles.h"

#include "WireText.h"

#include <QFile>

namespace gloomveil {

bool appendLine(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray line = bytesFromText(text);
    line.append("\r\n");
    // A short write counts as a failure, not only a failed open.
    return file.write(line) == line.size();
}

bool truncateFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QByteArray all = file.readAll();
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        qsizetype lineEnd = end;
        // Only a CR directly before the LF is dropped, so "a\r\nb" gives "a" and "b"; a lone CR
        // stays inside its line.
        if (lineEnd > start && all.at(lineEnd - 1) == '\r')
            --lineEnd;
        lines.append(textFromBytes(all.constData() + start, lineEnd - start));
        // A final LF ends the loop without adding an empty last line: "a\n" gives one line, while
        // "a\n\nb" gives "a", "" and "b".
        start = end + 1;
    }
    return lines;
}

bool writeTextFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = bytesFromText(text);
    return file.write(bytes) == bytes.size();
}

} // namespace gloomveil
