#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace gloomveil {

/// One row of the players-connected grid.
struct ConnectedPlayer {
    QString name;
    QString status; // "In Lobby", "In Game" or "Unspecified"
    QString number; // the connection number as the server wrote it, trimmed

    friend bool operator==(const ConnectedPlayer&, const ConnectedPlayer&) = default;
};

/// The players connected to the server, in the order received. The chat
/// window's grid shows it; the lobby's commands change it.
class ConnectedPlayers : public QObject {
    Q_OBJECT
public:
    static constexpr const char* InLobby = "In Lobby";
    static constexpr const char* InGame = "In Game";
    static constexpr const char* Unspecified = "Unspecified";

    /// The most rows: as many players as a server may hold ("The maximum
    /// of 4096").
    static constexpr int MostRows = 4096;

    using QObject::QObject;

    const QList<ConnectedPlayer>& rows() const { return m_rows; }

    /// Replaces every row with the entries of a "Connection Accepted" list:
    /// "number!mode!name~" repeated; text after the last "~" is not read.
    /// Entries past MostRows are left out; the lines naming them.
    QStringList fillFromList(const QString& list);
    /// Appends a row; the lines naming it when the grid is full (see
    /// IgnoredValues), with keyword the command that brought it.
    QStringList add(const ConnectedPlayer& row,
                    const QString& keyword = QStringLiteral("LOGGED-IN"));
    /// Removes the first row whose name equals name exactly.
    void removeFirstNamed(const QString& name);
    /// Sets the status of the first row with that connection number.
    void setStatusOf(int number, const QString& status);
    void UpdateUserAsInGame(int number) { setStatusOf(number, QString::fromLatin1(InGame)); }
    void UpdateUserAsInLobby(int number) { setStatusOf(number, QString::fromLatin1(InLobby)); }

    /// "Demon" for 0; else the name of the first row with that number; "".
    QString GetUserName(int number) const;

signals:
    void changed();

private:
    qsizetype rowOfNumber(int number) const;

    QList<ConnectedPlayer> m_rows;
};

/// The status text of a mode code: "1" in the lobby, "2" in the game.
QString statusOfModeCode(const QString& code);

} // namespace gloomveil
