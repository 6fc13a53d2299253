#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

namespace gloomveil::assetgen {

// Writes the generated files under the program folder and remembers what it wrote:
// the signed pictures need their signatures afterwards.
class AssetWriter {
public:
    explicit AssetWriter(const QDir& programDir);

    // A signed picture: JPEG, quality fixed so the bytes are the same on every run.
    void writeSignedJpeg(const QString& relativePath, const QImage& image);
    void writePng(const QString& relativePath, const QImage& image);
    void writeBytes(const QString& relativePath, const QByteArray& bytes);

    QString absolutePath(const QString& relativePath) const;
    const QStringList& signedPictures() const { return m_signedPictures; }
    const QStringList& errors() const { return m_errors; }
    int fileCount() const { return m_fileCount; }

    static constexpr int jpegQuality = 85;

private:
    bool prepareFolder(const QString& path);
    void commit(const QString& relativePath, const QByteArray& bytes);

    QDir m_programDir;
    QStringList m_signedPictures;
    QStringList m_errors;
    int m_fileCount = 0;
};

} // namespace gloomveil::assetgen
