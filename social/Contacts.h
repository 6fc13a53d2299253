#pragma once

#include <QList>
#include <QString>

namespace gloomveil {

/// One row of the contact list: name, small picture number and online text
/// ("TRUE" means online; anything else counts as offline). A row without a
/// picture number holds no contact.
struct Contact {
    QString name;
    QString pictureNumber;
    QString online;

    bool isEmpty() const { return pictureNumber.isEmpty(); }
    bool isOnline() const { return online == QLatin1String("TRUE"); }
};

/// The player's contacts as the server keeps them, which rows the three
/// pictures show, and what is selected.
class Contacts {
public:
    static constexpr int Capacity = 201;
    /// How many contacts the panel shows at once.
    static constexpr int SlotCount = 3;
    /// The offset "Down" reaches even on a short list.
    static constexpr int ShortListMaxOffset = 10;

    int ContactCount() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.isEmpty(); }
    /// Row 0 to Capacity - 1; rows beyond the contacts are blank.
    Contact row(int row) const;
    const Contact& at(int row) const { return m_rows.at(row); }

    /// Appends a contact: name, lClass as text, sOnline upper-cased. False,
    /// and nothing changes, when the table is full.
    bool AddContactDisplay(const QString& sUserName, qint32 lClass, const QString& sOnline);
    /// Removes the first row named sUserName exactly; false when none is.
    bool removeFirstNamed(const QString& sUserName);
    /// Marks every row whose trimmed, upper-cased name equals the trimmed
    /// sWho online or offline.
    void setOnline(const QString& sWho, bool loggedIn);
    /// True when a contact's trimmed name equals the trimmed sWho; that
    /// contact becomes the selected one.
    bool IsCurrentContact(const QString& sWho);

    /// The row shown in the first picture.
    int ContactDisplayOffset() const { return m_offset; }
    /// The largest offset "Down" reaches: 10, or further on a list too long
    /// for that to bring its last contact into view.
    int maxDisplayOffset() const;
    /// One row further down (true) or up; false when already at the end.
    bool scrollDown();
    bool scrollUp();

    /// The 1-based position of the selected contact; "0" when none is.
    const QString& SelectedContactSlot() const { return m_selectedSlot; }
    void setSelectedContactSlot(int position) { m_selectedSlot = QString::number(position); }
    /// The row of the selected contact; -1 when none is.
    int selectedRow() const { return m_selectedSlot.toInt() - 1; }
    /// The name last selected in the players grid.
    const QString& SelectedPlayerName() const { return m_selectedPlayerName; }
    void setSelectedPlayerName(const QString& name) { m_selectedPlayerName = name; }

    /// No rows and no contact selected, as Connect leaves the list.
    void clear();
    /// No rows; the selection and the view's offset stay.
    void clearRows() { m_rows.clear(); }

private:
    QList<Contact> m_rows;
    int m_offset = 0;
    QString m_selectedSlot = QStringLiteral("0");
    QString m_selectedPlayerName;
};

} // namespace gloomveil
