#pragma once

#include "CommandQueue.h"
#include "Frame.h"

#include <QString>

#include <array>
#include <functional>

namespace gloomveil {

class ProgramShell;

/// One of the six payloads that are processed at once and acknowledged.
struct BulkPayload {
    const char* prefix;       // compared case-sensitively with the text's start
    const char* startedAck;   // sent before processing
    const char* doneAck;      // sent after processing returns
    bool readerGetsWholeText; // else the text after the first ":"
    bool keptWhole;           // its text may hold "#": the dispatcher does not split it
};

inline constexpr std::size_t BulkPayloadCount = 6;

/// The six bulk payloads, in the order the protocol lists them.
const std::array<BulkPayload, BulkPayloadCount>& bulkPayloads();

/// Whether the dispatcher keeps a queued text whole although it holds "#":
/// it begins with the keyword of a bulk payload whose text may hold "#".
bool isKeptWholeBulkText(const QString& text);

/// `AddToQueue` and `SplitCommands`: frames and pieces become single command
/// texts in the ring, or are processed at once when they are bulk payloads.
class InboundQueue {
public:
    using Sender = std::function<void(const QString&)>;
    using BulkReader = std::function<void(const QString&)>;
    /// Called while the ring is full; must let the dispatcher take a text.
    using SpaceWaiter = std::function<void()>;

    InboundQueue(CommandQueue& ring, Sender sendCommand, ProgramShell& shell);

    void setSpaceWaiter(SpaceWaiter waiter) { m_waitForSpace = std::move(waiter); }

    /// The reader of one bulk prefix ("MAPTEXT:") of the table. A payload
    /// whose reader is not registered is still acknowledged.
    void registerBulkReader(const QString& prefix, BulkReader reader);
    bool hasBulkReader(const QString& prefix) const;

    /// A frame from the receive path: its payload becomes text (inflated when
    /// compressed), then a bulk payload is processed at once and anything
    /// else stored in the ring, waiting for a free slot when the ring is
    /// full. Inflation errors and a compressed frame's unreadable length
    /// raise RaisedError to the caller.
    void AddToQueue(const Frame& frame);
    /// The same for a text that may be a whole frame: a plain frame's header
    /// is stripped, a compressed frame inflated.
    void AddToQueue(const QString& text);

    /// Cuts text at every "#" and queues each piece, empty ones included,
    /// in the place of the text: before everything waiting (see
    /// CommandQueue::storeFirst). A piece that is a bulk payload is
    /// processed at once.
    void SplitCommands(const QString& text);

private:
    QString commandText(const Frame& frame) const;
    QString commandText(const QString& text) const;
    void queueText(QString text);
    bool processBulk(const QString& text);

    CommandQueue& m_ring;
    Sender m_send;
    ProgramShell& m_shell;
    SpaceWaiter m_waitForSpace;
    std::array<BulkReader, BulkPayloadCount> m_readers;
};

} // namespace gloomveil
