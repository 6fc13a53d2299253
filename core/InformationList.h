#pragma once

#include <QObject>
#include <QStringList>

namespace gloomveil {

/// The lines of the lobby's information list (`lstInfo`). The list is state:
/// the core adds lines, the main window shows them.
class InformationList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Adds a line at the end; with select, it becomes the selected line so
    /// the list scrolls to it.
    void addLine(const QString& text, bool select);
    void clear();

    const QStringList& lines() const { return m_lines; }
    /// The selected row, or -1.
    qsizetype selectedRow() const { return m_selectedRow; }

signals:
    void lineAdded(const QString& text, bool selected);
    void cleared();

private:
    QStringList m_lines;
    qsizetype m_selectedRow = -1;
};

} // namespace gloomveil
