#pragma once

#include <QColor>
#include <QRandomGenerator>
#include <QStringView>

namespace gloomveil::assetgen {

// A random source seeded from a picture's name, so the same source always draws the
// same picture and one picture's changes never shift another's.
class ArtRandom {
public:
    explicit ArtRandom(QStringView name);

    double real(double low, double high);
    int integer(int low, int highInclusive);
    bool chance(double probability);
    // The colour with each channel moved by up to +-amount.
    QColor jitter(const QColor& colour, int amount);

    // A stable hash (FNV-1a); qHash is seeded per process and would break determinism.
    static quint32 stableHash(QStringView text);

private:
    QRandomGenerator m_generator;
};

} // namespace gloomveil::assetgen
