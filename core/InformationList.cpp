/*
 * Keeps the last MaxLines lines with a selected row and signals each change to the window.
 */
#include "InformationList.h"

namespace gloomveil {

void InformationList::addLine(const QString& text, bool select) {
    if (m_lines.size() >= MaxLines) {
        m_lines.removeFirst();
        // A selected line that left has no row any more.
        if (m_selectedRow >= 0)
            --m_selectedRow;
        emit oldestDropped();
    }
    m_lines.append(text);
    if (select)
        m_selectedRow = m_lines.size() - 1;
    emit lineAdded(text, select);
}

void InformationList::addLines(const QStringList& lines) {
    for (const QString& line : lines)
        addLine(line, false);
}

void InformationList::clear() {
    m_lines.clear();
    m_selectedRow = -1;
    emit cleared();
}

} // namespace gloomveil
