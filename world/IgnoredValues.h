#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace gloomveil {

/// Values from the server that would index one of the client's tables (an
/// answer number, a task id, a place on a page) but lie outside it. Each is
/// left out where it was found, never used; the command then reports them
/// all in one line of the information list, so a payload full of them costs
/// one line, not thousands.
class IgnoredValues {
public:
    /// what: the values and the bound they broke, e.g. "answer numbers
    /// outside 0 to 99999".
    explicit IgnoredValues(QString what);

    void add(QStringView value);
    bool isEmpty() const { return m_count == 0; }

    /// Nothing when none was ignored; else one line: keyword, ": ", what,
    /// " ignored: " and the first few values (each cut short), with how many
    /// more there were.
    QStringList lines(const QString& keyword) const;

private:
    QString m_what;
    QStringList m_first;
    qsizetype m_count = 0;
};

} // namespace gloomveil
