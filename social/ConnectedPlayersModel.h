#pragma once

#include <QAbstractTableModel>

namespace gloomveil {

class ConnectedPlayers;

/// The players-connected grid's view of ConnectedPlayers: name, status and
/// connection number; redrawn whenever the list changes.
class ConnectedPlayersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 3;

    explicit ConnectedPlayersModel(const ConnectedPlayers& players, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const ConnectedPlayers& m_players;
};

} // namespace gloomveil
