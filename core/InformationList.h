#pragma once

#include <QObject>
#include <QStringList>

namespace gloomveil {

/// The lines of the lobby's information list (`lstInfo`). The list is state:
/// the core adds lines, the main window shows them. It keeps the last
/// MaxLines lines; the oldest go first.
class InformationList : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype MaxLines = 500;

    using QObject::QObject;

    /// Adds a line at the end; with select, it becomes the selected line so
    /// the list scrolls to it.
    void addLine(const QString& text, bool select);
    /// Adds each line, none selected: what a command left out of the
    /// client's tables (see IgnoredValues).
    void addLines(const QStringList& lines);
    void clear();

    const QStringList& lines() const { return m_lines; }
    /// The selected row, or -1.
    qsizetype selectedRow() const { return m_selectedRow; }

signals:
    /// The first line left the list to make room (sent before lineAdded).
    void oldestDropped();
    void lineAdded(const QString& text, bool selected);
    void cleared();

private:
    QStringList m_lines;
    qsizetype m_selectedRow = -1;
};

} // namespace gloomveil
