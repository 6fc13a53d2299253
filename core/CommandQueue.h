#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>

namespace gloomveil {

/// The ring of 4096 command texts between the receive path and the
/// dispatcher. One slot always stays empty, so at most 4095 texts wait in it.
/// Before it wait the pieces of the joined text the dispatcher split last.
class CommandQueue {
public:
    static constexpr int Slots = 4096;

    /// Nothing waits, in the ring or before it.
    bool isEmpty() const { return m_first.empty() && m_read == m_write; }
    /// Every slot of the ring is taken (the pieces before it take none).
    bool isFull() const { return next(m_write) == m_read; }
    /// The texts waiting, the pieces before the ring included.
    int count() const {
        return (m_write - m_read + Slots) % Slots + static_cast<int>(m_first.size());
    }

    /// Stores text in the write slot and makes it visible. The caller has
    /// checked that the ring is not full.
    void store(QString text);

    /// Puts the pieces of a joined text, in their order, before everything
    /// waiting: they take the place of the text they were cut from, so its
    /// commands are handled where it stood in the stream, however the
    /// server's bytes were cut into reads. They never wait for a slot: a
    /// split runs while the ring may be full (the ring-full wait dispatches
    /// joined texts).
    void storeFirst(QList<QString> pieces);

    /// Takes the next text: the first piece waiting before the ring, else the
    /// text at the read slot. The caller has checked that nothing is empty.
    QString take();

    std::uint16_t readIndex() const { return m_read; }
    std::uint16_t writeIndex() const { return m_write; }

private:
    static std::uint16_t next(std::uint16_t index) {
        return static_cast<std::uint16_t>((index + 1) % Slots);
    }

    std::array<QString, Slots> m_slots;
    std::deque<QString> m_first; // pieces split last, taken before the ring
    std::uint16_t m_read = 0;    // CommandQueueRead
    std::uint16_t m_write = 0;   // CommandQueueWrite
};

} // namespace gloomveil
