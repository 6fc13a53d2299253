/*
 * Writes generated files under the program folder. Each write method first encodes into memory;
 * commit() then creates the folder, skips a file whose bytes are already identical, and otherwise
 * writes through QSaveFile. Failures become entries in m_errors instead of stopping the run.
 */
#include "AssetWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace gloomveil::assetgen {

AssetWriter::AssetWriter(const QDir& programDir)
    : m_programDir(programDir) {}

QString AssetWriter::absolutePath(const QString& relativePath) const {
    return m_programDir.filePath(relativePath);
}

// Creates every missing folder on the file's path; mkpath also succeeds when the folder already
// exists.
bool AssetWriter::prepareFolder(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir().mkpath(folder))
        return true;
    m_errors << QStringLiteral("cannot create folder ") + folder;
    return false;
}

void AssetWriter::commit(const QString& relativePath, const QByteArray& bytes) {
    const QString path = absolutePath(relativePath);
    if (!prepareFolder(path))
        return;
    // An unchanged file keeps its time stamp, so a rebuild does not look like new data.
    QFile existing(path);
    // Sizes are compared first, so the whole file is read only when the sizes match. An identical
    // file still counts as written.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() &&
        existing.readAll() == bytes) {
        ++m_fileCount;
        return;
    }
    existing.close();
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_errors << QStringLiteral("cannot write ") + path;
        return;
    }
    ++m_fileCount;
}

void AssetWriter::writeSignedJpeg(const QString& relativePath, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the image is flattened to RGB32 first; the fixed quality keeps
    // the bytes the same from run to run.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", jpegQuality)) {
        m_errors << QStringLiteral("cannot encode ") + relativePath;
        return;
    }
    commit(relativePath, bytes);
    // A picture that fails to encode returns early and is never listed for signing.
    m_signedPictures << relativePath;
}

void AssetWriter::writePng(const QString& relativePath, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        m_errors << QStringLiteral("cannot encode ") + relativePath;
        return;
    }
    commit(relativePath, bytes);
}

void AssetWriter::writeBytes(const QString& relativePath, const QByteArray& bytes) {
    commit(relativePath, bytes);
}

} // namespace gloomveil::assetgen
