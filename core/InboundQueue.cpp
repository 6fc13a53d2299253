/*
 * Turns incoming frames and texts into single command texts for the ring. Each text is first made
 * plain, inflated when compressed, then checked against the six bulk prefixes. A bulk payload goes
 * at once to its registered reader, between a started and a done acknowledgement, and never
 * reaches the ring. Anything else is stored, waiting while the ring is full. SplitCommands cuts a
 * text at "#" and puts its pieces ahead of everything waiting.
 */
#include "InboundQueue.h"

#include "EventPump.h"
#include "ProgramShell.h"
#include "WireText.h"

#include <QScopeGuard>

namespace gloomveil {

namespace {

const QString AddToQueueSource = QStringLiteral("AddToQueue");

// The table's prefixes as views, measured once: every queued text is
// compared with them.
struct BulkPrefixes {
    std::array<QLatin1StringView, BulkPayloadCount> withColon;
    std::array<QLatin1StringView, BulkPayloadCount> keyword; // without the colon
};

// Built on first use from the table; the keyword view drops the last character, the colon, so
// "MAPTEXT:" also gives "MAPTEXT".
const BulkPrefixes& bulkPrefixes() {
    static const BulkPrefixes prefixes = [] {
        BulkPrefixes p;
        for (std::size_t i = 0; i < BulkPayloadCount; ++i) {
            p.withColon[i] = QLatin1StringView(bulkPayloads()[i].prefix);
            p.keyword[i] = p.withColon[i].chopped(1);
        }
        return p;
    }();
    return prefixes;
}

// Matches a whole prefix, colon included: "MAPTEXT:" gives 0, while "MAPTEXT" or an unknown prefix
// gives -1.
int bulkIndex(const QString& prefix) {
    const BulkPrefixes& prefixes = bulkPrefixes();
    for (std::size_t i = 0; i < BulkPayloadCount; ++i) {
        if (prefix == prefixes.withColon[i])
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

const std::array<BulkPayload, BulkPayloadCount>& bulkPayloads() {
    static const std::array<BulkPayload, BulkPayloadCount> payloads{{
        {"MAPTEXT:", "#Started map:", "#Done map:", false, true},
        {"ANSWERS:", "#Started answers:", "#Done answers:", false, true},
        {"BMAP:", "#Started binary map:", "#Done binary map:", true, false},
        {"TASKLIST:", "#Started tasklist:", "#Done tasklist:", false, false},
        {"MYTASKLIST:", "#Started my tasklist:", "#Done my tasklist:", false, false},
        {"STOCKDETAILS:", "#Started stockdetails:", "#Done stock details:", true, false},
    }};
    return payloads;
}

// Compares only the keyword without its colon, so any text beginning "MAPTEXT" or "ANSWERS"
// counts, whatever follows.
bool isKeptWholeBulkText(const QString& text) {
    const BulkPrefixes& prefixes = bulkPrefixes();
    for (std::size_t i = 0; i < BulkPayloadCount; ++i) {
        if (bulkPayloads()[i].keptWhole && text.startsWith(prefixes.keyword[i]))
            return true;
    }
    return false;
}

InboundQueue::InboundQueue(CommandQueue& ring, Sender sendCommand, ProgramShell& shell)
    : m_ring(ring)
    , m_send(std::move(sendCommand))
    , m_shell(shell) {}

void InboundQueue::registerBulkReader(const QString& prefix, BulkReader reader) {
    const int index = bulkIndex(prefix);
    // In builds without assertions an unknown prefix is silently ignored.
    Q_ASSERT_X(index >= 0, "registerBulkReader", "not a bulk prefix of the table");
    if (index >= 0)
        m_readers[static_cast<std::size_t>(index)] = std::move(reader);
}

bool InboundQueue::hasBulkReader(const QString& prefix) const {
    const int index = bulkIndex(prefix);
    return index >= 0 && m_readers[static_cast<std::size_t>(index)];
}

QString InboundQueue::commandText(const Frame& frame) const {
    if (frame.kind == Frame::Kind::Compressed)
        return inflateFrame(frame, AddToQueueSource);
    // A plain frame's payload that begins with "Z" is itself a compressed
    // frame, as a text beginning with "Z" always is here.
    if (frame.payload.startsWith('Z'))
        return inflateFrame(readFrame(frame.payload), AddToQueueSource);
    return textFromBytes(frame.payload.data(), frame.payload.size());
}

QString InboundQueue::commandText(const QString& text) const {
    // Only texts beginning "#" or "Z" are taken as frames; anything else is already a command
    // text.
    if (!text.startsWith(QLatin1Char('#')) && !text.startsWith(QLatin1Char('Z')))
        return text;
    const QByteArray bytes = bytesFromText(text);
    return commandText(readFrame(bytes));
}

void InboundQueue::AddToQueue(const Frame& frame) {
    queueText(commandText(frame));
}

void InboundQueue::AddToQueue(const QString& text) {
    queueText(commandText(text));
}

void InboundQueue::queueText(QString text) {
    if (processBulk(text))
        return;

    // Wait before storing, so that a text queued by a handler that runs
    // inside the wait takes the freed slot instead of overwriting ours.
    while (m_ring.isFull()) {
        // Once the program has ended, the text is dropped instead of waiting on.
        if (m_shell.hasEnded())
            return;
        if (m_waitForSpace)
            m_waitForSpace();
        else
            pauseFor(40);
    }
    m_ring.store(std::move(text));
}

void InboundQueue::SplitCommands(const QString& text) {
    QList<QString> pieces;
    // The pieces before one that fails to inflate are kept.
    const auto queue = qScopeGuard([&] { m_ring.storeFirst(std::move(pieces)); });
    for (QString& piece : text.split(QLatin1Char('#'), Qt::KeepEmptyParts)) {
        const bool isFrame =
            piece.startsWith(QLatin1Char('#')) || piece.startsWith(QLatin1Char('Z'));
        QString command = isFrame ? commandText(piece) : std::move(piece);
        // A bulk piece is processed inside the loop, so it takes effect before the earlier plain
        // pieces of the same text reach the ring.
        if (!processBulk(command))
            pieces.append(std::move(command));
    }
}

bool InboundQueue::processBulk(const QString& text) {
    const BulkPrefixes& prefixes = bulkPrefixes();
    // The first prefix in table order that the text starts with decides; "TASKLIST:" does not
    // match "MYTASKLIST:" because the comparison is at the start.
    for (std::size_t i = 0; i < BulkPayloadCount; ++i) {
        if (!text.startsWith(prefixes.withColon[i]))
            continue;
        const BulkPayload& payload = bulkPayloads()[i];
        m_send(latin(payload.startedAck));
        if (const BulkReader& reader = m_readers[i]) {
            const qsizetype colon = text.indexOf(QLatin1Char(':'));
            // E.g. "ANSWERS:a,b" gives the reader "a,b", while a BMAP text is passed whole;
            // without a reader both acknowledgements are still sent.
            reader(payload.readerGetsWholeText ? text : text.mid(colon + 1));
        }
        m_send(latin(payload.doneAck));
        return true;
    }
    return false;
}

} // namespace gloomveil
