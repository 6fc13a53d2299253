#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace gloomveil {

/// The ring of 4096 command texts between the receive path and the
/// dispatcher. One slot always stays empty, so at most 4095 texts wait.
class CommandQueue {
public:
    static constexpr int Slots = 4096;

    bool isEmpty() const { return m_read == m_write; }
    bool isFull() const { return next(m_write) == m_read; }
    int count() const { return (m_write - m_read + Slots) % Slots; }

    /// Stores text in the write slot and makes it visible. The caller has
    /// checked that the ring is not full.
    void store(QString text);

    /// Stores text behind everything waiting without ever waiting: in the
    /// ring when it has room and nothing is held, else in the line held
    /// behind the ring, which moves up as texts are taken. While texts are
    /// held the ring is full.
    void storeOrHold(QString text);
    /// How many texts wait behind the full ring.
    qsizetype heldCount() const { return m_held.size() - m_heldFirst; }

    /// Takes the text at the read slot and advances it; the first held text,
    /// if any, takes the freed place. The caller has checked that the ring is
    /// not empty.
    QString take();

    std::uint16_t readIndex() const { return m_read; }
    std::uint16_t writeIndex() const { return m_write; }

private:
    static std::uint16_t next(std::uint16_t index) {
        return static_cast<std::uint16_t>((index + 1) % Slots);
    }

    std::array<QString, Slots> m_slots;
    // Held texts from m_heldFirst on; one growing list, emptied when drained,
    // so holding thousands of pieces costs no allocation per text.
    QList<QString> m_held;
    qsizetype m_heldFirst = 0;
    std::uint16_t m_read = 0;  // CommandQueueRead
    std::uint16_t m_write = 0; // CommandQueueWrite
};

} // namespace gloomveil
