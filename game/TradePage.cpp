/*
 * Builds the trade page's controls on the given tab page, places each with placeTwips in twips,
 * and passes button clicks and gold-box focus loss on as signals. The constructor styles the page,
 * lays out the status line and partner header, then calls setupSide for the player's half (index
 * 0) and the partner's (index 1) before it adds the buttons. m_title and m_gold therefore exist by
 * the time the constructor retitles, moves and locks the partner's entries. Buttons, pictures and
 * most side controls start hidden for the trade controller to show, and clearItem hides one side's
 * item again.
 */
#include "TradePage.h"

#include "GameStyle.h"
#include "SlotPicture.h"
#include "WidgetPlacement.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace gloomveil {

namespace {

// The page is 5400 twips wide: 160 margin + 2460 half + 160 gap + 2460 half + 160 margin.
// RightLeftTwips is therefore 2780, the left edge of the partner's half.
constexpr int MarginTwips = 160;
constexpr int HalfWidthTwips = 2460;
constexpr int RightLeftTwips = MarginTwips + HalfWidthTwips + 160;
constexpr int PictureTwips = 900;
constexpr int RowTwips = 300;
constexpr int ButtonsTopTwips = 4700;
constexpr int ButtonHeightTwips = 420;

// Every label on the page is made here, so no label interprets markup.
QLabel* plainLabel(const QString& name, const QString& caption, QWidget* parent) {
    QLabel* label = makeLabel(name, caption, parent);
    // Names and descriptions come from the server and other players.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TradePage::TradePage(QWidget& page)
    : QObject(&page)
    , m_page(&page) {
    // The role properties set below pick the QLabel[role=...] rules; lblTradeMessage is matched by
    // its object name.
    page.setStyleSheet(style::themed(QStringLiteral(
        "QLabel { color: @text; }"
        "QLabel#lblTradeMessage { color: @title; font-weight: bold; }"
        "QLabel[role=\"tradeTitle\"] { color: @title; font-family: serif; font-weight: bold; }"
        "QLabel[role=\"partner\"] { color: @bright; font-weight: bold; }"
        "QLabel[role=\"level\"] { color: @title; background: @veil; border: 1px solid @edge;"
        " border-radius: 3px; }"
        "QLineEdit { background: @field; color: @bright; border: 1px solid @edge;"
        " padding: 1px 4px; }"
        "QLineEdit:disabled { color: @caption; }"
        "QProgressBar { background: @well; border: 1px solid @edge; border-radius: 2px; }"
        "QProgressBar::chunk { background: @gold; }")));

    m_message = plainLabel(QStringLiteral("lblTradeMessage"), QString::fromLatin1(IdleText), &page);
    m_message->setWordWrap(true);
    // The status line spans both halves: 5400 - 2 * 160 = 5080 twips.
    placeTwips(m_message, MarginTwips, MarginTwips, 5400 - 2 * MarginTwips, 560);

    m_partnerPicture = new SlotPicture(&page);
    m_partnerPicture->setObjectName(QStringLiteral("pctTradeWith(1)"));
    m_partnerPicture->setAccessibleName(QStringLiteral("Trading with"));
    m_partnerPicture->setRaisable(false);
    placeTwips(m_partnerPicture, RightLeftTwips, 800, 600, 600);
    m_partnerPicture->hide();
    m_partnerName = plainLabel(QStringLiteral("lblTradePlayer(1)"), QString(), &page);
    m_partnerName->setProperty("role", QStringLiteral("partner"));
    // The name sits 680 twips right of the partner picture (600 wide plus an 80 gap).
    placeTwips(m_partnerName, RightLeftTwips + 680, 800, HalfWidthTwips - 680, RowTwips);

    setupSide(0, MarginTwips);
    setupSide(1, RightLeftTwips);
    m_title[0]->setText(QStringLiteral("Your Offer"));
    m_title[1]->setText(QStringLiteral("Offers"));
    // setupSide puts both titles at top 800, but the partner name holds that row on the right, so
    // the partner's title moves down to 1100 under it.
    placeTwips(m_title[1], RightLeftTwips + 680, 1100, HalfWidthTwips - 680, RowTwips);
    // Only the controller fills the partner's amount; the player cannot edit it.
    m_gold[1]->setReadOnly(true);

    const auto button = [&](const QString& name, const QString& caption, int left, int width) {
        auto* b = new QPushButton(caption, &page);
        b->setObjectName(name);
        placeTwips(b, left, ButtonsTopTwips, width, ButtonHeightTwips);
        b->hide();
        return b;
    };
    // (5400 - 320 - 200) / 3 = 1626 by integer division, so the buttons start at 160, 1886 and
    // 3612. The last one ends at 5238, two twips short of the margin.
    constexpr int third = (5400 - 2 * MarginTwips - 2 * 100) / 3;
    m_makeOffer =
        button(QStringLiteral("cmdMakeOffer"), QStringLiteral("Make Offer"), MarginTwips, third);
    m_accept = button(QStringLiteral("cmdTradeAccept"), QStringLiteral("Accept"),
                      MarginTwips + third + 100, third);
    // The controller reads these captions as the handshake's state, so any change to these
    // starting texts must match what it compares against.
    m_cancel = button(QStringLiteral("cmdTradeCancel"), QStringLiteral("Withdraw"),
                      MarginTwips + 2 * (third + 100), third);

    const int goldTop = 3900;
    m_subtractGold = new QPushButton(QStringLiteral("-"), &page);
    m_subtractGold->setObjectName(QStringLiteral("cmdSubtractGold"));
    m_subtractGold->setAccessibleName(QStringLiteral("One gold less"));
    // Only the player's side gets these buttons. The own gold box ends at 680 + 1320 = 2000, so
    // they follow at 2060 and 2360.
    placeTwips(m_subtractGold, MarginTwips + 1900, goldTop, 260, RowTwips + 30);
    m_addGold = new QPushButton(QStringLiteral("+"), &page);
    m_addGold->setObjectName(QStringLiteral("cmdAddGold"));
    m_addGold->setAccessibleName(QStringLiteral("One gold more"));
    placeTwips(m_addGold, MarginTwips + 2200, goldTop, 260, RowTwips + 30);

    connect(m_addGold, &QPushButton::clicked, this, &TradePage::addGoldClicked);
    connect(m_subtractGold, &QPushButton::clicked, this, &TradePage::subtractGoldClicked);
    connect(m_makeOffer, &QPushButton::clicked, this, &TradePage::makeOfferClicked);
    connect(m_accept, &QPushButton::clicked, this, &TradePage::acceptClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TradePage::cancelClicked);
}

// Any k other than 0 maps to index 1, the partner's side.
void TradePage::setupSide(int k, int left) {
    QWidget* page = m_page;
    const QString n = QString::number(k);
    // The player's item sits 400 lower, at 1200, leaving room for the title row. The partner's
    // sits at 1500, under the moved title and name.
    const int top = k == 0 ? 800 : 1500;
    m_title[index(k)] = plainLabel(QStringLiteral("lblTradeTitle(%1)").arg(n), QString(), page);
    m_title[index(k)]->setProperty("role", QStringLiteral("tradeTitle"));
    placeTwips(m_title[index(k)], left, 800, HalfWidthTwips, RowTwips);

    auto* item = new SlotPicture(page);
    item->setObjectName(QStringLiteral("pctTradeItem(%1)").arg(n));
    item->setAccessibleName(k == 0 ? QStringLiteral("Your item") : QStringLiteral("Their item"));
    placeTwips(item, left, top + (k == 0 ? 400 : 0), PictureTwips, PictureTwips);
    item->hide();
    m_item[index(k)] = item;
    const int itemTop = top + (k == 0 ? 400 : 0);

    auto* repair = new QProgressBar(page);
    repair->setObjectName(QStringLiteral("prgTradeStateOfRepair(%1)").arg(n));
    repair->setAccessibleName(QStringLiteral("State of repair"));
    repair->setRange(0, 100);
    // A bar never set reads -1; the wire wants the bar's own 0.
    repair->setValue(0);
    repair->setTextVisible(false);
    // For the player's side: 1200 + 900 + 40 = 2140. For the partner's: 2440.
    placeTwips(repair, left, itemTop + PictureTwips + 40, PictureTwips, 120);
    repair->hide();
    m_repair[index(k)] = repair;

    QLabel* level = plainLabel(QStringLiteral("TradeItemLevel(%1)").arg(n), QString(), page);
    level->setProperty("role", QStringLiteral("level"));
    level->setAlignment(Qt::AlignCenter);
    placeTwips(level, left + PictureTwips + 100, itemTop, 500, RowTwips);
    level->hide();
    m_level[index(k)] = level;

    QLabel* description = plainLabel(QStringLiteral("lblTradeItemDesc(%1)").arg(n),
                                     k == 0 ? QString::fromLatin1(NoItemText) : QString(), page);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The description starts at 2320 or 2620. The lower one ends at 3440, still above the gold row
    // at 3900.
    placeTwips(description, left, itemTop + PictureTwips + 220, HalfWidthTwips, 820);
    m_description[index(k)] = description;

    const int goldTop = 3900;
    QLabel* caption =
        plainLabel(QStringLiteral("lblGoldCaption(%1)").arg(n), QStringLiteral("Gold"), page);
    placeTwips(caption, left, goldTop, 500, RowTwips + 30);
    caption->hide();
    m_goldCaption[index(k)] = caption;

    auto* gold = new QLineEdit(QStringLiteral("0"), page);
    gold->setObjectName(QStringLiteral("txtTradeGold(%1)").arg(n));
    gold->setAccessibleName(k == 0 ? QStringLiteral("Gold you offer")
                                   : QStringLiteral("Gold offered to you"));
    // Whole amounts only; a minus sign may be typed, and is corrected.
    gold->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,10}")), gold));
    // The partner's box is wider because no +/- buttons sit beside it.
    placeTwips(gold, left + 520, goldTop, k == 0 ? 1320 : 1900, RowTwips + 30);
    // The filter goes to this object so eventFilter below sees the box losing focus.
    gold->installEventFilter(this);
    if (k == 1)
        gold->hide();
    m_gold[index(k)] = gold;
}

// Only the item's picture, tag, repair bar and level are reset. The description and gold are left
// for the caller.
void TradePage::clearItem(int k) {
    SlotPicture* item = m_item.at(index(k));
    item->hide();
    item->setTag(QString());
    item->clearPicture();
    m_repair.at(index(k))->hide();
    m_level.at(index(k))->hide();
}

bool TradePage::eventFilter(QObject* watched, QEvent* event) {
    // Either gold box losing focus raises the same signal. The base call returns false, so the box
    // still handles the event itself.
    if (event->type() == QEvent::FocusOut && (watched == m_gold.at(0) || watched == m_gold.at(1)))
        emit goldLeft();
    return QObject::eventFilter(watched, event);
}

} // namespace gloomveil
