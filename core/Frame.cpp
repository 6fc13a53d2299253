/*
 * Reads the header of one inbound frame. A plain frame keeps everything after its first "@". A
 * compressed "Z" frame reads the field between "Z" and "@" as the payload length and cuts the
 * payload to it. Length errors are stored in the frame instead of raised; requireReadableLength or
 * inflateFrame raises them when the text is taken.
 */
#include "Frame.h"

#include "Conversions.h"
#include "Inflate.h"
#include "RaisedError.h"
#include "WireText.h"

#include <limits>

namespace gloomveil {

namespace {

struct DeclaredLength {
    std::int64_t length = 0;
    std::int32_t error = 0;
};

// A compressed frame's length field, read the way the run-time reads a
// number: digits (the usual case) quickly, anything else by the full rules.
DeclaredLength declaredLength(QByteArrayView field) {
    std::int64_t value = 0;
    bool digitsOnly = !field.isEmpty();
    for (const char c : field) {
        // Checking the value before each multiply keeps the 64-bit sum from overflowing. An
        // over-long digit run falls to the slow path, where ToLong raises Overflow.
        if (c < '0' || c > '9' || value > std::numeric_limits<std::int32_t>::max()) {
            digitsOnly = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    // Fast path: "Z42@" declares 42.
    if (digitsOnly && value <= std::numeric_limits<std::int32_t>::max())
        return {value, 0};

    const QString text = textFromBytes(field.data(), field.size());
    // Slow path: "1e1" gives 10 and " 7 " gives 7. "abc", an empty field and a negative such as
    // "-5" give Type mismatch, and "9e12" gives Overflow.
    if (!isNumericValue(text))
        return {0, runtime_error::TypeMismatch};
    try {
        const std::int32_t number = ToLong(text);
        if (number < 0)
            return {0, runtime_error::TypeMismatch};
        return {number, 0};
    } catch (const RaisedError&) {
        return {0, runtime_error::Overflow};
    }
}

} // namespace

Frame readFrame(QByteArrayView bytes, qsizetype at) {
    Frame frame;
    if (bytes.startsWith('Z')) {
        frame.kind = Frame::Kind::Compressed;
        const DeclaredLength declared =
            declaredLength(at < 0 ? QByteArrayView() : bytes.sliced(1, at - 1));
        frame.lengthError = declared.error;
        if (declared.error == 0) {
            // The payload is capped at the bytes present: "Z10@abc" declares 10 but keeps "abc".
            const qsizetype available = bytes.size() - at - 1;
            frame.payload =
                bytes.sliced(at + 1, std::min<std::int64_t>(declared.length, available));
        }
        return frame;
    }
    frame.payload = at < 0 ? bytes : bytes.sliced(at + 1);
    return frame;
}

Frame readFrame(QByteArrayView bytes) {
    return readFrame(bytes, bytes.indexOf('@'));
}

void requireReadableLength(const Frame& frame, const QString& source) {
    switch (frame.lengthError) {
    case 0:
        return;
    case runtime_error::Overflow:
        // Overflow names "ToLong" as its source rather than the caller.
        throw overflowError(QStringLiteral("ToLong"));
    default:
        throw typeMismatchError(source);
    }
}

QString inflateFrame(const Frame& frame, const QString& source) {
    requireReadableLength(frame, source);
    return textFromBytes(uncompressBytes(frame.payload));
}

} // namespace gloomveil
