#include "InformationList.h"

namespace gloomveil {

void InformationList::addLine(const QString& text, bool select) {
    m_lines.append(text);
    if (select)
        m_selectedRow = m_lines.size() - 1;
    emit lineAdded(text, select);
}

void InformationList::clear() {
    m_lines.clear();
    m_selectedRow = -1;
    emit cleared();
}

} // namespace gloomveil
