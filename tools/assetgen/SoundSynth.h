#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace gloomveil::assetgen {

class ArtRandom;

// Synthesises every sound the client plays, each a short recipe of tones, sweeps and
// filtered noise. Names are the lower-cased file names the player looks up.
class SoundSynth {
public:
    static QStringList names();
    // The samples of a named sound at the writer's rate; empty for an unknown name.
    QList<float> make(const QString& name) const;

private:
    enum class Wave { Sine, Square, Saw, Bell };

    class Track {
    public:
        explicit Track(double seconds);
        // A tone gliding from one frequency to another with a quick attack and an
        // exponential decay (decay: seconds to fall to about a third).
        void tone(double at, double seconds, double fromHz, double toHz, Wave wave, double level,
                  double decay, double vibratoHz = 0);
        // Noise through a one-pole low-pass whose cut-off glides; brightness 0..1.
        void noise(double at, double seconds, double fromBrightness, double toBrightness,
                   double level, double decay, ArtRandom& random);
        QList<float> finish() const;

    private:
        QList<float> m_samples;
    };

    static float wave(Wave shape, double phase);
};

} // namespace gloomveil::assetgen
