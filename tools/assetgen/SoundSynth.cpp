/*
 * Synthesises the game's sound effects as float sample lists. make() picks a recipe by file name;
 * each recipe is a Track of fixed length into which tones and filtered noise bursts are added at
 * given start times. The sums are then scaled by finish() to a common peak. Tones accumulate phase
 * sample by sample and pass it to wave(), which turns it into one of four shapes. Every sound
 * builds its own random generator from its name, and that generator is the one its noise bursts
 * draw from. names() lists the names that make() has a recipe for.
 */
#include "SoundSynth.h"

#include "ArtRandom.h"
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gloomveil::assetgen {

namespace {
// One full cycle in radians, so sin(tau * cycle) completes one period as cycle goes from 0 to 1.
constexpr double tau = 2 * std::numbers::pi;
} // namespace

// The track starts silent, with its length truncated to whole samples; tones and noise add into it
// rather than overwrite it.
SoundSynth::Track::Track(double seconds)
    : m_samples(static_cast<qsizetype>(seconds * WavWriter::sampleRate), 0.0f) {}

float SoundSynth::wave(Wave shape, double phase) {
    // Keeps only the fractional part of the phase, so the square and saw shapes repeat each cycle
    // however large the phase grows.
    const double cycle = phase - std::floor(phase);
    switch (shape) {
    case Wave::Sine:
        return static_cast<float>(std::sin(tau * cycle));
    case Wave::Square:
        // Square and saw stay below full scale (±0.6 and ±0.8), which sets their loudness relative
        // to a sine of the same level before finish() scales the whole track.
        return cycle < 0.5 ? 0.6f : -0.6f;
    case Wave::Saw:
        return static_cast<float>(0.8 * (2 * cycle - 1));
    // The upper partials use the raw phase, because with their non-integer ratios the wrapped
    // cycle would make them jump at every cycle boundary.
    case Wave::Bell:
        // Inharmonic partials give a struck-metal colour.
        return static_cast<float>(0.6 * std::sin(tau * cycle) +
                                  0.25 * std::sin(tau * phase * 2.76) +
                                  0.15 * std::sin(tau * phase * 5.4));
    }
    // Reached only if shape holds none of the four enumerators.
    return 0;
}

void SoundSynth::Track::tone(double at, double seconds, double fromHz, double toHz, Wave shape,
                             double level, double decay, double vibratoHz) {
    // Start time and duration are truncated to whole samples.
    const auto start = static_cast<qsizetype>(at * WavWriter::sampleRate);
    const auto length = static_cast<qsizetype>(seconds * WavWriter::sampleRate);
    double phase = 0;
    // A tone that would run past the end of the track is cut off there; a zero-length tone adds
    // nothing.
    for (qsizetype i = 0; i < length && start + i < m_samples.size(); ++i) {
        const double t = double(i) / WavWriter::sampleRate;
        const double progress = double(i) / length;
        // The glide is exponential, so the frequency halfway through is the geometric mean, e.g.
        // 900 → 70 Hz passes about 251 Hz (900 × √(70/900)).
        double frequency = fromHz * std::pow(toHz / fromHz, progress);
        if (vibratoHz > 0)
            frequency *= 1 + 0.02 * std::sin(tau * vibratoHz * t);
        // Phase advances by each sample's own frequency, so gliding and vibrato change the pitch
        // without jumps in the waveform.
        phase += frequency / WavWriter::sampleRate;
        const double attack = std::min(1.0, t / 0.004);
        // The level fades in over the first 4 ms and out over the last 10 ms, so each tone starts
        // and stops without a click. Between the two, exp(−t/decay) falls to about 0.37 after
        // decay seconds.
        const double release = std::min(1.0, (length - i) / (0.01 * WavWriter::sampleRate));
        const double envelope = attack * release * std::exp(-t / decay);
        // Tones are added onto the samples already there, so overlapping notes mix.
        m_samples[start + i] += static_cast<float>(level * envelope * wave(shape, phase));
    }
}

void SoundSynth::Track::noise(double at, double seconds, double fromBrightness, double toBrightness,
                              double level, double decay, ArtRandom& random) {
    const auto start = static_cast<qsizetype>(at * WavWriter::sampleRate);
    const auto length = static_cast<qsizetype>(seconds * WavWriter::sampleRate);
    double filtered = 0;
    for (qsizetype i = 0; i < length && start + i < m_samples.size(); ++i) {
        const double t = double(i) / WavWriter::sampleRate;
        const double progress = double(i) / length;
        // Unlike a tone's frequency, the brightness glides linearly.
        const double brightness = fromBrightness + (toBrightness - fromBrightness) * progress;
        // A one-pole low-pass: each step moves the output toward a fresh random value by the
        // brightness fraction. At 1 the output is plain white noise; near 0.01 only slow rumble
        // passes.
        filtered += std::clamp(brightness, 0.01, 1.0) * (random.real(-1, 1) - filtered);
        // Noise fades in faster than a tone (2 ms), keeping its onset sharp.
        const double attack = std::min(1.0, t / 0.002);
        const double release = std::min(1.0, (length - i) / (0.01 * WavWriter::sampleRate));
        m_samples[start + i] +=
            static_cast<float>(level * attack * release * std::exp(-t / decay) * filtered);
    }
}

QList<float> SoundSynth::Track::finish() const {
    // Every sound peaks at the same level, so none is startlingly louder than another.
    float peak = 0;
    // The peak is the largest absolute sample, so negative swings count too.
    for (const float sample : m_samples)
        peak = std::max(peak, std::abs(sample));
    QList<float> out = m_samples;
    // A silent track is returned as it is, since there is no peak to scale by.
    if (peak > 0) {
        // The loudest sample ends at ±0.8, e.g. a peak of 1.6 gives a gain of 0.5.
        const float gain = 0.8f / peak;
        for (float& sample : out)
            sample *= gain;
    }
    return out;
}

// Sorted alphabetically, and each name has a branch in make(); a name added here without a branch
// there produces an empty sound.
QStringList SoundSynth::names() {
    return {QStringLiteral("accessdenied.wav"),
            QStringLiteral("attack.wav"),
            QStringLiteral("attacked.wav"),
            QStringLiteral("crow.wav"),
            QStringLiteral("dice.wav"),
            QStringLiteral("died.wav"),
            QStringLiteral("drop.wav"),
            QStringLiteral("explode.wav"),
            QStringLiteral("fire.wav"),
            QStringLiteral("hit.wav"),
            QStringLiteral("intro.wav"),
            QStringLiteral("levelup.wav"),
            QStringLiteral("message.wav"),
            QStringLiteral("message2.wav"),
            QStringLiteral("miss.wav"),
            QStringLiteral("pickup.wav"),
            QStringLiteral("poweroff.wav"),
            QStringLiteral("poweron.wav"),
            QStringLiteral("pushasideobject.wav"),
            QStringLiteral("spell.wav"),
            QStringLiteral("spellwarning.wav")};
}

QList<float> SoundSynth::make(const QString& name) const {
    // Seeding from the name gives each sound its own noise sequence.
    ArtRandom random(name);
    // Names must match exactly; QString comparison is case-sensitive.
    if (name == QStringLiteral("message.wav")) {
        Track track(0.45);
        track.tone(0, 0.25, 880, 880, Wave::Bell, 0.6, 0.12);
        track.tone(0.12, 0.33, 1320, 1320, Wave::Bell, 0.6, 0.15);
        return track.finish();
    }
    if (name == QStringLiteral("message2.wav")) {
        Track track(0.6);
        // Three bell notes step down: 1320, 1320/1.25 = 1056 and 1320/1.5 = 880 Hz.
        for (int note = 0; note < 3; ++note)
            track.tone(note * 0.13, 0.4, 1320.0 / (1 + note * 0.25), 1320.0 / (1 + note * 0.25),
                       Wave::Bell, 0.5, 0.14);
        return track.finish();
    }
    if (name == QStringLiteral("accessdenied.wav")) {
        Track track(0.45);
        track.tone(0, 0.16, 190, 170, Wave::Square, 0.6, 1.0);
        track.tone(0.22, 0.2, 150, 130, Wave::Square, 0.6, 1.0);
        return track.finish();
    }
    if (name == QStringLiteral("poweroff.wav")) {
        Track track(0.7);
        // Power-off sweeps down from 900 to 70 Hz and power-on sweeps the same range upward, each
        // with a sine an octave below.
        track.tone(0, 0.7, 900, 70, Wave::Saw, 0.5, 0.5);
        track.tone(0, 0.7, 450, 35, Wave::Sine, 0.5, 0.6);
        return track.finish();
    }
    if (name == QStringLiteral("poweron.wav")) {
        Track track(0.7);
        track.tone(0, 0.7, 70, 900, Wave::Saw, 0.4, 2.0);
        track.tone(0, 0.7, 35, 450, Wave::Sine, 0.6, 2.0);
        return track.finish();
    }
    if (name == QStringLiteral("drop.wav")) {
        Track track(0.3);
        track.tone(0, 0.25, 160, 55, Wave::Sine, 1.0, 0.08);
        // A short noise burst on top of a falling sine gives the impact of the drop.
        track.noise(0, 0.05, 0.6, 0.2, 0.4, 0.02, random);
        return track.finish();
    }
    if (name == QStringLiteral("crow.wav")) {
        Track track(0.75);
        // Two caws 0.38 s apart, each a falling saw with a fast 28 Hz vibrato and noise of the
        // same length.
        for (const double at : {0.0, 0.38}) {
            track.tone(at, 0.28, 620, 430, Wave::Saw, 0.5, 0.3, 28);
            track.noise(at, 0.28, 0.5, 0.3, 0.35, 0.3, random);
        }
        return track.finish();
    }
    if (name == QStringLiteral("pushasideobject.wav")) {
        Track track(0.6);
        track.noise(0, 0.6, 0.08, 0.03, 1.0, 1.0, random);
        track.tone(0, 0.6, 70, 60, Wave::Saw, 0.25, 1.0, 13);
        return track.finish();
    }
    if (name == QStringLiteral("pickup.wav")) {
        Track track(0.2);
        track.tone(0, 0.07, 600, 700, Wave::Square, 0.5, 0.2);
        track.tone(0.07, 0.12, 900, 1100, Wave::Square, 0.5, 0.1);
        return track.finish();
    }
    if (name == QStringLiteral("attack.wav")) {
        Track track(0.55);
        // The noise brightens from 0.05 to 0.5 as a whoosh, then two bell tones strike at 0.2 s,
        // just before it ends at 0.22 s.
        track.noise(0, 0.22, 0.05, 0.5, 0.8, 0.5, random);
        track.tone(0.2, 0.35, 523, 523, Wave::Bell, 0.5, 0.1);
        track.tone(0.2, 0.35, 1187, 1187, Wave::Bell, 0.3, 0.07);
        return track.finish();
    }
    if (name == QStringLiteral("attacked.wav")) {
        Track track(0.45);
        track.tone(0, 0.2, 110, 50, Wave::Sine, 1.0, 0.07);
        track.noise(0, 0.1, 0.4, 0.1, 0.5, 0.04, random);
        track.tone(0.08, 0.3, 120, 85, Wave::Saw, 0.35, 0.2, 9);
        return track.finish();
    }
    if (name == QStringLiteral("died.wav")) {
        Track track(1.4);
        // Each note of the chord falls an octave (root to root / 2) over the whole 1.4 s.
        for (const double root : {440.0, 523.25, 659.25})
            track.tone(0, 1.4, root, root / 2, Wave::Sine, 0.4, 0.7, 5);
        track.noise(0, 1.4, 0.05, 0.01, 0.4, 0.8, random);
        return track.finish();
    }
    if (name == QStringLiteral("spell.wav")) {
        Track track(0.85);
        const double notes[] = {660, 880, 1100, 1320, 1760};
        for (int i = 0; i < 5; ++i)
            track.tone(i * 0.08, 0.5, notes[i], notes[i], Wave::Sine, 0.4, 0.25, 7);
        track.noise(0, 0.85, 0.9, 0.6, 0.08, 0.4, random);
        return track.finish();
    }
    if (name == QStringLiteral("spellwarning.wav")) {
        Track track(0.7);
        // Four beeps alternate 700 and 900 Hz every 0.16 s; a decay of 1 s keeps each short beep
        // nearly flat.
        for (int i = 0; i < 4; ++i)
            track.tone(i * 0.16, 0.14, i % 2 ? 900 : 700, i % 2 ? 900 : 700, Wave::Square, 0.5,
                       1.0);
        return track.finish();
    }
    if (name == QStringLiteral("dice.wav")) {
        Track track(0.55);
        double at = 0;
        // Seven clicks at random gaps of 0.04–0.09 s, each quieter than the last (0.8 down to
        // 0.32). A late click can run past 0.55 s and is then shortened at the track end.
        for (int click = 0; click < 7; ++click) {
            track.noise(at, 0.03, 0.9, 0.7, 0.8 - click * 0.08, 0.008, random);
            track.tone(at, 0.03, 2400 + click * 150, 2200, Wave::Sine, 0.2, 0.01);
            at += random.real(0.04, 0.09);
        }
        return track.finish();
    }
    if (name == QStringLiteral("levelup.wav")) {
        Track track(1.1);
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        // Four rising square notes 0.12 s apart; the last is held for 0.7 s with vibrato, over a
        // low sine that starts with it at 0.36 s.
        for (int i = 0; i < 4; ++i)
            track.tone(i * 0.12, i == 3 ? 0.7 : 0.16, notes[i], notes[i], Wave::Square, 0.35,
                       i == 3 ? 0.5 : 0.3, i == 3 ? 6 : 0);
        track.tone(0.36, 0.7, 261.63, 261.63, Wave::Sine, 0.4, 0.5);
        return track.finish();
    }
    if (name == QStringLiteral("hit.wav")) {
        Track track(0.18);
        track.noise(0, 0.05, 1.0, 0.8, 0.7, 0.01, random);
        track.tone(0, 0.18, 2000, 1900, Wave::Bell, 0.5, 0.05);
        return track.finish();
    }
    if (name == QStringLiteral("miss.wav")) {
        Track track(0.3);
        track.noise(0, 0.3, 0.03, 0.2, 0.8, 0.2, random);
        return track.finish();
    }
    if (name == QStringLiteral("fire.wav")) {
        Track track(0.18);
        track.tone(0, 0.18, 1800, 280, Wave::Square, 0.6, 0.1);
        return track.finish();
    }
    if (name == QStringLiteral("explode.wav")) {
        Track track(0.9);
        // The noise darkens from 0.6 to 0.02 over 0.9 s, so the blast dulls to a rumble over a
        // falling sub-bass sine.
        track.noise(0, 0.9, 0.6, 0.02, 1.0, 0.25, random);
        track.tone(0, 0.9, 60, 35, Wave::Sine, 0.7, 0.35);
        return track.finish();
    }
    if (name == QStringLiteral("intro.wav")) {
        Track track(0.8);
        for (const double root : {220.0, 277.18, 329.63})
            track.tone(0, 0.8, root, root * 2, Wave::Sine, 0.35, 1.0, 6);
        track.tone(0.5, 0.3, 1318.5, 1318.5, Wave::Bell, 0.3, 0.15);
        return track.finish();
    }
    // An unknown name yields an empty list.
    return {};
}

} // namespace gloomveil::assetgen
