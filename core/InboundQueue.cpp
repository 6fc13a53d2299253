#include "InboundQueue.h"

#include "EventPump.h"
#include "Inflate.h"
#include "ProgramShell.h"
#include "WireText.h"

namespace gloomveil {

const std::array<BulkPayload, 6>& bulkPayloads() {
    static const std::array<BulkPayload, 6> payloads{{
        {"MAPTEXT:", "#Started map:", "#Done map:", false},
        {"ANSWERS:", "#Started answers:", "#Done answers:", false},
        {"BMAP:", "#Started binary map:", "#Done binary map:", true},
        {"TASKLIST:", "#Started tasklist:", "#Done tasklist:", false},
        {"MYTASKLIST:", "#Started my tasklist:", "#Done my tasklist:", false},
        {"STOCKDETAILS:", "#Started stockdetails:", "#Done stock details:", true},
    }};
    return payloads;
}

InboundQueue::InboundQueue(CommandQueue& ring, Sender sendCommand, ProgramShell& shell)
    : m_ring(ring)
    , m_send(std::move(sendCommand))
    , m_shell(shell) {}

void InboundQueue::registerBulkReader(const QString& prefix, BulkReader reader) {
    m_readers.insert(prefix, std::move(reader));
}

void InboundQueue::AddToQueue(const QString& frame) {
    QString text = frame;
    if (text.startsWith(QLatin1Char('#'))) {
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        if (at >= 0)
            text.remove(0, at + 1);
    }
    if (text.startsWith(QLatin1Char('Z')))
        text = UncompressString(compressedFramePayload(text, QStringLiteral("AddToQueue")));
    if (processBulk(text))
        return;

    // Wait before storing, so that a text queued by a handler that runs
    // inside the wait takes the freed slot instead of overwriting ours.
    while (m_ring.isFull()) {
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
    const QStringList pieces = text.split(QLatin1Char('#'), Qt::KeepEmptyParts);
    for (const QString& piece : pieces)
        AddToQueue(piece);
}

bool InboundQueue::processBulk(const QString& text) {
    for (const BulkPayload& payload : bulkPayloads()) {
        const QLatin1String prefix(payload.prefix);
        if (!text.startsWith(prefix))
            continue;
        m_send(latin(payload.startedAck));
        const auto reader = m_readers.constFind(QString(prefix));
        if (reader != m_readers.cend()) {
            const qsizetype colon = text.indexOf(QLatin1Char(':'));
            (*reader)(payload.readerGetsWholeText ? text : text.mid(colon + 1));
        }
        m_send(latin(payload.doneAck));
        return true;
    }
    return false;
}

} // namespace gloomveil
