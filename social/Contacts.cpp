/*
 * Keeps the contact rows in a list capped at Capacity, the offset of the row shown in the first
 * picture, and the selected contact's 1-based position stored as text. Callers add rows, remove
 * them by name, mark them online or offline, and move the offset one row at a time.
 */
#include "Contacts.h"

#include "Conversions.h"
#include "WireText.h"

#include <algorithm>

namespace gloomveil {

Contact Contacts::row(int row) const {
    // Out of range, even -1 when nothing is selected, gives a blank Contact whose isEmpty() is
    // true.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : Contact{};
}

bool Contacts::AddContactDisplay(const QString& sUserName, qint32 lClass, const QString& sOnline) {
    if (m_rows.size() >= Capacity)
        return false;
    m_rows.append({sUserName, QString::number(lClass), sOnline.toUpper()});
    return true;
}

bool Contacts::removeFirstNamed(const QString& sUserName) {
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).name == sUserName) {
            m_rows.removeAt(i);
            return true;
        }
    }
    return false;
}

void Contacts::setOnline(const QString& sWho, bool loggedIn) {
    const QString who = TrimOrEmpty(sWho);
    for (Contact& contact : m_rows) {
        // Only the row's name is upper-cased, so sWho matches only when it already arrives
        // upper-case.
        if (upperSingleByte(TrimOrEmpty(contact.name)) == who)
            contact.online = loggedIn ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
}

bool Contacts::IsCurrentContact(const QString& sWho) {
    const QString who = TrimOrEmpty(sWho);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (TrimOrEmpty(m_rows.at(i).name) == who) {
            // Positions are 1-based: row 0 becomes slot "1".
            setSelectedContactSlot(static_cast<int>(i) + 1);
            return true;
        }
    }
    return false;
}

int Contacts::maxDisplayOffset() const {
    // With 5 contacts this is max(10, 2) = 10; with 20 it is max(10, 17) = 17, where the pictures
    // show rows 17 to 19, the last.
    return std::max(ShortListMaxOffset, ContactCount() - SlotCount);
}

bool Contacts::scrollDown() {
    if (m_offset >= maxDisplayOffset())
        return false;
    ++m_offset;
    return true;
}

bool Contacts::scrollUp() {
    if (m_offset <= 0)
        return false;
    --m_offset;
    return true;
}

void Contacts::clear() {
    m_rows.clear();
    // The offset is kept.
    m_selectedSlot = QStringLiteral("0");
}

} // namespace gloomveil
