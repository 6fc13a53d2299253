// What a whole client shows and holds at one moment, as named fields, so
// that two runs of the same traffic can be compared field by field.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace gloomveil {
class ClientContext;
} // namespace gloomveil

namespace gloomveil::test {

/// The state a player could see or the game goes on from: the lists
/// (people, room items, carried items and hands, gold), the map (size,
/// revealed cells, the pictures drawn, the position), the bars, the labels
/// (location, room text, the information list, the scrolling messages, the
/// people page), the trade page and the lobby's players. Fields with the game
/// screen's parts are empty while it is not loaded.
struct ClientSnapshot {
    QList<std::pair<QString, QString>> fields;

    /// The field's value; empty when there is no such field.
    QString value(const QString& name) const;
    /// One line per field that differs, naming both values; empty when the
    /// two are equal.
    static QString differences(const ClientSnapshot& a, const ClientSnapshot& b,
                               const QString& nameA, const QString& nameB);
};

/// Takes the snapshot. The scrolling messages are run to their end first
/// (their queue ticked empty), which is why this is not const.
ClientSnapshot snapshotOf(ClientContext& client);

} // namespace gloomveil::test
