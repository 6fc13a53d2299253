/*
 * Builds the contacts panel from children placed in twips: a title, the Up and Down buttons, three
 * slots of picture, name and status labels, and ten hidden frame lines. Each slot's three labels
 * pass on their clicks as slotClicked(k) or slotDoubleClicked(k), with k from 1 to 3. showEmpty
 * and showContact repaint one slot, and HighlightContact shows the four lines around one slot.
 */
#include "ContactsPanel.h"

#include "ContactSlotLabel.h"
#include "Twips.h"
#include "WidgetPlacement.h"

#include <QFrame>
#include <QPushButton>

namespace gloomveil {

namespace {

// Three cells side by side; neighbours share the line between them, so ten
// lines frame three pictures.
constexpr int CellTwips = 858;
// The picture frame runs from 300 to 1200 down the panel; the labels sit under it.
constexpr int FrameTopTwips = 300;
constexpr int FrameHeightTwips = 900;
constexpr int LineTwips = 30;
constexpr int PictureWidthTwips = 660;
constexpr int PictureHeightTwips = 825;
constexpr int LabelHeightTwips = 170;

// Passed to colorFromBgr, so the low byte is the red channel and 65280 sets only green.
constexpr std::uint32_t Red = 255;
constexpr std::uint32_t Green = 65280;

// k = 1, 2, 3 gives 0, 858 and 1716.
int cellLeft(int k) {
    return (k - 1) * CellTwips;
}

} // namespace

ContactsPanel::ContactsPanel(SmallPictureSource pictures, QWidget* parent)
    : QWidget(parent)
    , m_pictures(std::move(pictures)) {
    setObjectName(QStringLiteral("ContactsPanel"));
    auto* title = new QLabel(QStringLiteral("Contacts"), this);
    title->setObjectName(QStringLiteral("lblContacts"));
    title->setProperty("role", QStringLiteral("subtitle"));
    placeTwips(title, 0, 0, 1200, 270);

    m_cmdUp = new QPushButton(QStringLiteral("Up"), this);
    m_cmdUp->setObjectName(QStringLiteral("cmdContactsUp"));
    placeTwips(m_cmdUp, 1335, 0, 600, 270);
    m_cmdDown = new QPushButton(QStringLiteral("Down"), this);
    m_cmdDown->setObjectName(QStringLiteral("cmdContactsDown"));
    placeTwips(m_cmdDown, 1975, 0, 600, 270);

    for (int k = 1; k <= SlotCount; ++k)
        setupSlot(k);
    setupLines();
}

void ContactsPanel::setupSlot(int k) {
    Slot& slot = m_slots.at(static_cast<size_t>(k - 1));
    const auto make = [&](const QString& name) {
        auto* label = new ContactSlotLabel(this);
        label->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(k));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        connect(label, &ContactSlotLabel::clicked, this, [this, k] { emit slotClicked(k); });
        connect(label, &ContactSlotLabel::doubleClicked, this,
                [this, k] { emit slotDoubleClicked(k); });
        return label;
    };
    slot.picture = make(QStringLiteral("RoomContactImage"));
    slot.name = make(QStringLiteral("lblContactName"));
    slot.status = make(QStringLiteral("lblContactOnline"));
    slot.name->setProperty("role", QStringLiteral("contactName"));
    slot.status->setProperty("role", QStringLiteral("contactStatus"));

    const int left = cellLeft(k);
    // The picture is centred in its cell: left + (858 - 660) / 2 = left + 99 across, 300 + 75 / 2
    // = 337 down.
    placeTwips(slot.picture, left + (CellTwips - PictureWidthTwips) / 2,
               FrameTopTwips + (FrameHeightTwips - PictureHeightTwips) / 2, PictureWidthTwips,
               PictureHeightTwips);
    // The name sits 10 twips below the frame's bottom (1200), at 1210, and the status one label
    // lower, at 1380.
    placeTwips(slot.name, left, FrameTopTwips + FrameHeightTwips + 10, CellTwips, LabelHeightTwips);
    placeTwips(slot.status, left, FrameTopTwips + FrameHeightTwips + 10 + LabelHeightTwips,
               CellTwips, LabelHeightTwips);
    // Each slot starts as EMPTY.
    showEmpty(k);
}

void ContactsPanel::setupLines() {
    const int bottom = FrameTopTwips + FrameHeightTwips - LineTwips;
    // 3 * 858 + 1 = 2575, the panel's WidthTwips.
    const int right = 3 * CellTwips + 1;
    const std::array<QRect, LineCount> lines{{
        {cellLeft(1), FrameTopTwips, CellTwips, LineTwips},
        {cellLeft(1), bottom, CellTwips, LineTwips},
        {cellLeft(1), FrameTopTwips, LineTwips, FrameHeightTwips},
        {cellLeft(2) - LineTwips / 2, FrameTopTwips, LineTwips, FrameHeightTwips},
        {cellLeft(2), FrameTopTwips, CellTwips, LineTwips},
        {cellLeft(2), bottom, CellTwips, LineTwips},
        {cellLeft(3) - LineTwips / 2, FrameTopTwips, LineTwips, FrameHeightTwips},
        {cellLeft(3), FrameTopTwips, CellTwips + 1, LineTwips},
        {cellLeft(3), bottom, CellTwips + 1, LineTwips},
        {right - LineTwips, FrameTopTwips, LineTwips, FrameHeightTwips},
    }};
    for (int i = 0; i < LineCount; ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("ContactHighlightBox(%1)").arg(i));
        line->setProperty("role", QStringLiteral("highlight"));
        const QRect& r = lines.at(static_cast<size_t>(i));
        placeTwips(line, r.x(), r.y(), r.width(), r.height());
        // The lines stay hidden until a contact is highlighted.
        line->hide();
        m_lines.at(static_cast<size_t>(i)) = line;
    }
}

void ContactsPanel::showEmpty(int k) {
    Slot& slot = m_slots.at(static_cast<size_t>(k - 1));
    slot.picture->clear();
    // The picture number is removed too, so an empty slot carries none.
    slot.picture->setProperty("pictureNumber", QVariant());
    slot.name->clear();
    setStatus(k, EmptyText, false);
}

void ContactsPanel::showContact(int k, int pictureNumber, const QString& name, bool online) {
    Slot& slot = m_slots.at(static_cast<size_t>(k - 1));
    // Without a picture source, and for numbers it has no picture for, the picture is left blank.
    const QPixmap picture = m_pictures ? m_pictures(pictureNumber) : QPixmap();
    if (picture.isNull())
        slot.picture->clear();
    else
        slot.picture->setPixmap(
            picture.scaled(slot.picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The number is recorded even when no picture could be shown.
    slot.picture->setProperty("pictureNumber", pictureNumber);
    slot.name->setText(name);
    setStatus(k, online ? OnlineText : OfflineText, online);
}

void ContactsPanel::setStatus(int k, const char* text, bool online) {
    QLabel* status = m_slots.at(static_cast<size_t>(k - 1)).status;
    status->setText(QString::fromLatin1(text));
    status->setStyleSheet(
        QStringLiteral("color: %1;").arg(colorFromBgr(online ? Green : Red).name()));
}

void ContactsPanel::HighlightContact(int k) {
    const int first = 3 * (k - 1);
    for (int i = 0; i < LineCount; ++i)
        m_lines.at(static_cast<size_t>(i))->setVisible(i >= first && i <= first + 3);
}

void ContactsPanel::hideHighlight() {
    for (QFrame* line : m_lines)
        line->hide();
}

QLabel* ContactsPanel::RoomContactImage(int k) const {
    return m_slots.at(static_cast<size_t>(k - 1)).picture;
}

QLabel* ContactsPanel::lblContactName(int k) const {
    return m_slots.at(static_cast<size_t>(k - 1)).name;
}

QLabel* ContactsPanel::lblContactOnline(int k) const {
    return m_slots.at(static_cast<size_t>(k - 1)).status;
}

} // namespace gloomveil
