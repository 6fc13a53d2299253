#include "Contacts.h"

namespace gloomveil {

void Contacts::clear() {
    m_rows.clear();
    m_selectedSlot = QStringLiteral("0");
}

} // namespace gloomveil
