#pragma once

#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>

namespace gloomveil::assetgen {

class AssetWriter;

// Makes the whole program folder: pictures, sounds, the shooter's data, and the key
// pair and signatures of the signed pictures.
class AssetGenerator {
public:
    enum class Family { Resources, Images, Animation, Sounds, Shooter };

    struct Options {
        QDir programDir;
        QDir privateKeyDir;
        // Empty means every family.
        QSet<Family> families;
    };

    explicit AssetGenerator(Options options);

    // Returns false and fills errors() when anything could not be made.
    bool run();
    const QStringList& errors() const { return m_errors; }
    int fileCount() const { return m_fileCount; }

    static bool parseFamilies(const QString& list, QSet<Family>& families);

private:
    bool wants(Family family) const;
    void makeResources(AssetWriter& writer) const;
    void makeImageLists(AssetWriter& writer) const;
    void makeAnimation(AssetWriter& writer) const;
    void makeSounds(AssetWriter& writer) const;
    void makeShooter(AssetWriter& writer) const;
    void signPictures(const AssetWriter& writer);

    Options m_options;
    QStringList m_errors;
    int m_fileCount = 0;
};

} // namespace gloomveil::assetgen
