#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace gloomveil {

class ContactSlotLabel;

/// The small player picture of a number; a null picture when there is none.
using SmallPictureSource = std::function<QPixmap(int number)>;

/// The contacts part of the personal panel: three contact pictures with
/// their name and status labels, the ten highlight lines that frame them, and
/// "Up"/"Down". It shows what it is told; the contacts controller decides.
class ContactsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int SlotCount = 3;
    static constexpr int LineCount = 10;
    static constexpr int WidthTwips = 2575;
    static constexpr int HeightTwips = 1560;

    static constexpr const char* EmptyText = "EMPTY";
    static constexpr const char* OnlineText = "ONLINE";
    static constexpr const char* OfflineText = "OFFLINE";

    explicit ContactsPanel(SmallPictureSource pictures, QWidget* parent = nullptr);

    /// Picture k (1 to 3) shows no contact: no picture, no name, "EMPTY".
    void showEmpty(int k);
    /// Picture k shows a contact: small picture number, name, and status.
    void showContact(int k, int pictureNumber, const QString& name, bool online);

    /// Shows the four lines framing picture k (1 to 3) and hides the rest.
    void HighlightContact(int k);
    void hideHighlight();

    QLabel* RoomContactImage(int k) const;
    QLabel* lblContactName(int k) const;
    QLabel* lblContactOnline(int k) const;
    QFrame* ContactHighlightBox(int i) const { return m_lines.at(static_cast<size_t>(i)); }
    QPushButton* cmdContactsUp() const { return m_cmdUp; }
    QPushButton* cmdContactsDown() const { return m_cmdDown; }

signals:
    /// A click on picture k or one of its labels.
    void slotClicked(int k);
    void slotDoubleClicked(int k);

private:
    struct Slot {
        ContactSlotLabel* picture = nullptr;
        ContactSlotLabel* name = nullptr;
        ContactSlotLabel* status = nullptr;
    };
    void setupSlot(int k);
    void setupLines();
    void setStatus(int k, const char* text, bool online);

    SmallPictureSource m_pictures;
    std::array<Slot, SlotCount> m_slots{};
    std::array<QFrame*, LineCount> m_lines{};
    QPushButton* m_cmdUp = nullptr;
    QPushButton* m_cmdDown = nullptr;
};

} // namespace gloomveil
