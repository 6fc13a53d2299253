/*
 * Generates repeatable benchmark input. Each public function seeds its own Mersenne Twister, so
 * the same seed always gives the same bytes. A command is KEYWORD:payload, and commands are joined
 * by '#'. Frames wrap a payload as kind, decimal length, '@', payload. wireCorpus also keeps each
 * compressed frame's bare zlib stream and inflated length as a baseline, then cuts the stream into
 * random reads.
 */
#include "BenchCorpus.h"

#include "Inflate.h"

#include <array>
#include <random>

namespace gloomveil::bench {

namespace {

// A small vocabulary keeps the text about as compressible as real game chatter.
constexpr std::array<const char*, 24> Words{
    "the",   "north", "gate", "orc",  "sword", "shield", "potion", "gold",
    "says",  "you",   "see",  "a",    "dark",  "cellar", "door",   "opens",
    "guard", "hits",  "for",  "mana", "spell", "party",  "clan",   "bridge"};

// command() switches on the index into this array, so reordering the entries changes which payload
// shape each keyword gets.
constexpr std::array<const char*, 8> Keywords{"MAINMSG", "TIME", "TABLEINFO", "MSGBOX",
                                              "ROOM",    "MOVE", "STATS",     "CHAT"};

// Both bounds are inclusive: uniform(r, 3, 14) yields any of 3 through 14.
int uniform(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// For example, three draws give "orc hits gold." (single spaces, no trailing space).
void appendSentence(QByteArray& out, std::mt19937& random) {
    const int words = uniform(random, 3, 14);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            out.append(' ');
        out.append(Words[static_cast<std::size_t>(
            uniform(random, 0, static_cast<int>(Words.size()) - 1))]);
    }
    out.append('.');
}

// A count of 0 appends nothing.
void appendNumbers(QByteArray& out, std::mt19937& random, int count) {
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out.append(',');
        out.append(QByteArray::number(uniform(random, 0, 99999)));
    }
}

// For example, index 5 gives "MOVE:12,40331,7,dark door opens."
QByteArray command(std::mt19937& random) {
    const auto keyword =
        static_cast<std::size_t>(uniform(random, 0, static_cast<int>(Keywords.size()) - 1));
    QByteArray out(Keywords[keyword]);
    out.append(':');
    switch (keyword) {
    case 1: // TIME
        appendNumbers(out, random, 2);
        break;
    case 2: // TABLEINFO
    case 6: // STATS
        appendNumbers(out, random, uniform(random, 4, 20));
        break;
    case 4: // ROOM
    case 5: // MOVE
        appendNumbers(out, random, 3);
        out.append(',');
        appendSentence(out, random);
        break;
    default:
        appendSentence(out, random);
        break;
    }
    return out;
}

// For example, frame('#', "TIME:3,4") gives "#8@TIME:3,4". The length counts the payload's bytes.
QByteArray frame(char kind, const QByteArray& payload) {
    QByteArray out(1, kind);
    out.append(QByteArray::number(payload.size()));
    out.append('@');
    out.append(payload);
    return out;
}

} // namespace

QStringList corpusKeywords() {
    QStringList keywords;
    for (const char* keyword : Keywords)
        keywords.append(QString::fromLatin1(keyword));
    return keywords;
}

// A count of 0 gives an empty array. '#' only separates, so nothing trails.
QByteArray commandText(int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out.append('#');
        out.append(command(random));
    }
    return out;
}

// Whole commands are added until the text reaches size, then the excess is cut off. A size of 0
// returns empty.
QByteArray commandTextOfSize(qsizetype size, std::uint32_t seed) {
    std::mt19937 random(seed);
    QByteArray out;
    while (out.size() < size) {
        if (!out.isEmpty())
            out.append('#');
        out.append(command(random));
    }
    out.truncate(size);
    return out;
}

// The stream ends on a frame boundary, so it may overshoot size by up to one frame.
WireCorpus wireCorpus(qsizetype size, qsizetype maxArrival, std::uint32_t seed) {
    std::mt19937 random(seed);
    WireCorpus corpus;
    while (corpus.stream.size() < size) {
        // One draw in eight (0 out of 0..7) makes a compressed burst of 10 to 80 commands.
        if (uniform(random, 0, 7) == 0) {
            QByteArray burst;
            const int commands = uniform(random, 10, 80);
            for (int i = 0; i < commands; ++i) {
                if (i > 0)
                    burst.append('#');
                burst.append(command(random));
            }
            const QByteArray payload = compressPayload(burst);
            corpus.stream.append(frame('Z', payload));
            // The payload is the inflated length, ':', then the zlib stream, so everything after
            // the first ':' is the bare stream.
            corpus.zlibStreams.push_back(payload.sliced(payload.indexOf(':') + 1));
            corpus.inflatedLengths.push_back(burst.size());
            ++corpus.compressedFrames;
        } else {
            corpus.stream.append(frame('#', command(random)));
            ++corpus.plainFrames;
        }
    }
    // This runs on the same generator after the frames, so a different frame sequence also shifts
    // the cut points. The last read is clipped: if 10 bytes remain and 300 is drawn, it takes 10.
    for (qsizetype at = 0; at < corpus.stream.size();) {
        const qsizetype length = std::min<qsizetype>(
            uniform(random, 1, static_cast<int>(maxArrival)), corpus.stream.size() - at);
        corpus.arrivals.push_back(corpus.stream.sliced(at, length));
        at += length;
    }
    return corpus;
}

// For example, 3000 bytes cut at 1460 give reads of 1460, 1460 and 80.
std::vector<QByteArray> cutEvenly(const QByteArray& stream, qsizetype arrivalSize) {
    std::vector<QByteArray> arrivals;
    for (qsizetype at = 0; at < stream.size(); at += arrivalSize)
        arrivals.push_back(stream.sliced(at, std::min(arrivalSize, stream.size() - at)));
    return arrivals;
}

} // namespace gloomveil::bench
