/*
 * A read-only, flat table model over the connected-players list. It resets whole on every change
 * signal, and each cell is read straight from the list's rows.
 */
#include "ConnectedPlayersModel.h"

#include "ConnectedPlayers.h"

namespace gloomveil {

ConnectedPlayersModel::ConnectedPlayersModel(const ConnectedPlayers& players, QObject* parent)
    : QAbstractTableModel(parent)
    , m_players(players) {
    // The list tells only that it changed; the grid is small, so it is
    // read again whole.
    connect(&players, &ConnectedPlayers::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ConnectedPlayersModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child level, and this flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(m_players.rows().size());
}

int ConnectedPlayersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ConnectedPlayersModel::data(const QModelIndex& index, int role) const {
    // The row bound is checked again because the list can shrink between a reset and a read.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ConnectedPlayer& row = m_players.rows().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return row.name;
        case 1:
            return row.status;
        case 2:
            return row.number;
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        // Every cell is left-aligned and vertically centred.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

} // namespace gloomveil
