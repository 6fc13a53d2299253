#pragma once

#include <QList>
#include <QString>

namespace gloomveil {

/// One row of the contact list: name, small picture number and online text
/// ("TRUE" means online; anything else counts as offline).
struct Contact {
    QString name;
    QString pictureNumber;
    QString online;
};

/// The player's contacts as the server keeps them, and which one is selected.
class Contacts {
public:
    static constexpr int Capacity = 201;

    int ContactCount() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.isEmpty(); }
    const Contact& at(int row) const { return m_rows.at(row); }

    /// The 1-based position of the selected contact; "0" when none is.
    const QString& SelectedContactSlot() const { return m_selectedSlot; }

    /// No rows and no contact selected, as Connect leaves the list.
    void clear();

private:
    QList<Contact> m_rows;
    QString m_selectedSlot = QStringLiteral("0");
};

} // namespace gloomveil
