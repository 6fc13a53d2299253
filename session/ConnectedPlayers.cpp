/*
 * Keeps the lobby's grid of connected players as a list of rows capped at MostRows, filled from a
 * server list or changed one row at a time. Each method that alters the rows emits changed so the
 * grid can redraw. Rows past the cap are not stored; they go into an IgnoredValues whose lines the
 * callers add to the information list. Rows are found by exact name or by connection number
 * compared as a value.
 */
#include "ConnectedPlayers.h"

#include "Conversions.h"
#include "IgnoredValues.h"

namespace gloomveil {

// Matches the code text exactly, so any other text, a blank included, gives Unspecified;
// fillFromList trims its fields before calling this.
QString statusOfModeCode(const QString& code) {
    if (code == QLatin1String("1"))
        return QString::fromLatin1(ConnectedPlayers::InLobby);
    if (code == QLatin1String("2"))
        return QString::fromLatin1(ConnectedPlayers::InGame);
    return QString::fromLatin1(ConnectedPlayers::Unspecified);
}

namespace {

IgnoredValues ignoredPlayers() {
    return IgnoredValues(
        QStringLiteral("players beyond the grid's %1").arg(ConnectedPlayers::MostRows));
}

} // namespace

// Example: "7!2!GRIM~5!1!X" gives one row {GRIM, In Game, 7}, and the trailing "5!1!X" has no "~"
// so it is dropped. Missing fields read as empty. An empty list leaves no rows and still emits
// changed.
QStringList ConnectedPlayers::fillFromList(const QString& list) {
    m_rows.clear();
    IgnoredValues beyond = ignoredPlayers();
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = list.indexOf(QLatin1Char('~'), start);
        if (end < 0)
            break;
        const QStringList fields = list.mid(start, end - start).split(QLatin1Char('!'));
        const auto field = [&](int i) {
            return TrimOrEmpty(fields.value(i));
        };
        if (m_rows.size() < MostRows)
            m_rows.append({field(2), statusOfModeCode(field(1)), field(0)});
        else
            beyond.add(field(2));
        start = end + 1;
    }
    emit changed();
    return beyond.lines(QStringLiteral("Connection Accepted"));
}

QStringList ConnectedPlayers::add(const ConnectedPlayer& row, const QString& keyword) {
    // A full grid keeps its rows and emits nothing; the caller gets lines naming the refused row.
    if (m_rows.size() >= MostRows) {
        IgnoredValues beyond = ignoredPlayers();
        beyond.add(row.name);
        return beyond.lines(keyword);
    }
    m_rows.append(row);
    emit changed();
    return {};
}

void ConnectedPlayers::removeFirstNamed(const QString& name) {
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).name == name) {
            m_rows.removeAt(i);
            emit changed();
            return;
        }
    }
}

// Compares by numeric value rather than text, and skips rows whose number text is not numeric.
qsizetype ConnectedPlayers::rowOfNumber(int number) const {
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (isNumericValue(m_rows.at(i).number) && ToDouble(m_rows.at(i).number) == number)
            return i;
    }
    return -1;
}

void ConnectedPlayers::setStatusOf(int number, const QString& status) {
    const qsizetype row = rowOfNumber(number);
    if (row < 0)
        return;
    m_rows[row].status = status;
    emit changed();
}

QString ConnectedPlayers::GetUserName(int number) const {
    // 0 is answered before the rows are searched, so a row numbered 0 is never named.
    if (number == 0)
        return QStringLiteral("Demon");
    const qsizetype row = rowOfNumber(number);
    return row < 0 ? QString() : m_rows.at(row).name;
}

} // namespace gloomveil
