#pragma once

#include <QObject>

#include <array>

namespace gloomveil {

/// The game screen's three new-message counters (`lblNoMessages(0..2)`):
/// 0 clan, 1 party, 2 personal. A raised counter marks its chat button.
class ChatCounters : public QObject {
    Q_OBJECT
public:
    static constexpr int Clan = 0;
    static constexpr int Party = 1;
    static constexpr int Personal = 2;

    using QObject::QObject;

    int value(int which) const { return m_values.at(static_cast<size_t>(which)); }
    void increment(int which);
    /// `ClearNewMessages`: back to 0 when the chat is opened from its button.
    void ClearNewMessages(int which);

signals:
    void changed(int which);

private:
    std::array<int, 3> m_values{};
};

} // namespace gloomveil
