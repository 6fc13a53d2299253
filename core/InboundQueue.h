#pragma once

#include "CommandQueue.h"

#include <QHash>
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
};

/// The six bulk payloads, in the order the protocol lists them.
const std::array<BulkPayload, 6>& bulkPayloads();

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

    /// The reader of one bulk prefix ("MAPTEXT:"). A payload whose reader is
    /// not registered is still acknowledged.
    void registerBulkReader(const QString& prefix, BulkReader reader);
    bool hasBulkReader(const QString& prefix) const { return m_readers.contains(prefix); }

    /// Strips a plain frame's header, inflates a compressed one, processes a
    /// bulk payload at once or stores the text in the ring, waiting for a free
    /// slot when the ring is full. Inflation errors and a compressed frame
    /// whose length is not a number raise RaisedError to the caller.
    void AddToQueue(const QString& text);

    /// Cuts text at every "#" and queues each piece, empty ones included.
    void SplitCommands(const QString& text);

private:
    bool processBulk(const QString& text);

    CommandQueue& m_ring;
    Sender m_send;
    ProgramShell& m_shell;
    SpaceWaiter m_waitForSpace;
    QHash<QString, BulkReader> m_readers;
};

} // namespace gloomveil
