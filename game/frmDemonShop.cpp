/*
 * Lays out the shop window at a fixed twips size and place, above other windows: the shopkeeper's
 * picture and line, hidden Yes and No buttons, a read-only stock grid, the gold in hand and in the
 * bank, and Purchase and Leave Shop. It holds no shop state beyond its tag; every button, a row
 * chosen by mouse or keyboard, Escape and the close button become signals. SendConv is the one
 * call here that changes what shows, setting the line and whether Yes and No appear.
 */
#include "frmDemonShop.h"

#include "GameStyle.h"
#include "Twips.h"
#include "WidgetPlacement.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace gloomveil {

namespace {

constexpr int Margin = 120;
constexpr int GridTop = 1500;
constexpr int GridHeight = 2900;
constexpr int ButtonHeight = 360;

// A push button with an object name, so findChild can reach it by name.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

frmDemonShop::frmDemonShop(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmDemonShop"));
    setWindowTitle(QStringLiteral("Zivazi Zediru Vadi"));
    // A plain QWidget subclass paints its style-sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The game's own look: buttons, a dark grid and the shopkeeper's line in
    // the colour of values and messages.
    setStyleSheet(style::buttonRules() + style::fieldRules() +
                  style::themed(QStringLiteral(
                      "QWidget#frmDemonShop { background: @veil; border: 1px solid @edgeBright; }"
                      "QLabel { color: @text; } QLabel#txtConv { color: @bright; }"
                      "QTableWidget { background: @well; color: @text; gridline-color: "
                      "@disabledEdge; border: 1px solid @edge; selection-background-color: "
                      "@selection; selection-color: @bright; }"
                      "QPushButton { padding: 0px 2px; }"
                      "QHeaderView::section { background: @panel; color: @caption; border: 0; "
                      "border-bottom: 1px solid @edge; padding: 2px; }")));
    // 6300 × 5650 twips placed at 2850, 3120, converted to pixels.
    setFixedSize(twipsToPixels(WidthTwips), twipsToPixels(HeightTwips));
    move(twipsToPixels(LeftTwips), twipsToPixels(TopTwips));

    m_keeper = makeLabel(QStringLiteral("imgShopKeeper"), {}, this);
    m_keeper->setAccessibleName(QStringLiteral("Shopkeeper"));
    m_keeper->setScaledContents(true);
    placeTwips(m_keeper, Margin, Margin, 1200, 1200);

    m_conv = makeLabel(QStringLiteral("txtConv"), {}, this);
    m_conv->setAccessibleName(QStringLiteral("The shopkeeper says"));
    // Plain text, so the shopkeeper's line is shown literally and never read as markup.
    m_conv->setTextFormat(Qt::PlainText);
    m_conv->setWordWrap(true);
    m_conv->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(m_conv, 1500, Margin, WidthTwips - 1500 - Margin, 800);

    m_yes = makeButton(QStringLiteral("cmdYes"), QStringLiteral("Yes"), this);
    placeTwips(m_yes, 1500, 960, 900, ButtonHeight);
    m_no = makeButton(QStringLiteral("cmdNo"), QStringLiteral("No"), this);
    placeTwips(m_no, 2500, 960, 900, ButtonHeight);
    // Yes and No stay hidden until SendConv asks for them.
    m_yes->hide();
    m_no->hide();

    m_grid = new QTableWidget(0, 8, this);
    m_grid->setObjectName(QStringLiteral("grdStock"));
    m_grid->setAccessibleName(QStringLiteral("Stock"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Cost"), QStringLiteral("In Stock")});
    // Columns 3 to 7 exist but stay hidden; only Item, Cost and In Stock show.
    for (int column = 3; column < 8; ++column)
        m_grid->setColumnHidden(column, true);
    m_grid->setColumnWidth(0, twipsToPixels(1750));
    m_grid->setColumnWidth(1, twipsToPixels(1350));
    // The last visible column, In Stock, takes the width left after Item's 1750 and Cost's 1350
    // twips.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    placeTwips(m_grid, Margin, GridTop, WidthTwips - 2 * Margin, GridHeight);
    // A mouse press reports its row even when it is already the current one.
    connect(m_grid, &QTableWidget::cellPressed, this,
            [this](int row, int) { emit rowChosen(row); });
    // The keyboard picks rows too, not only the mouse; choosing a row twice
    // shows the same.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                // Row is −1 when the grid loses its current cell, as when it is cleared; a move
                // within the same row reports nothing.
                if (row >= 0 && row != previous)
                    emit rowChosen(row);
            });

    // Below the grid: 1500 + 2900 + 120 = 4520 twips.
    const int lowerTop = GridTop + GridHeight + Margin;
    auto* handCaption =
        makeLabel(QStringLiteral("lblGoldInHandCaption"), QStringLiteral("Gold In Hand"), this);
    placeTwips(handCaption, Margin, lowerTop, 1400, 280);
    m_goldOnHand = makeLabel(QStringLiteral("lblGoldOnHand"), {}, this);
    m_goldOnHand->setAccessibleName(QStringLiteral("Gold in hand"));
    placeTwips(m_goldOnHand, 1600, lowerTop, 1200, 280);
    auto* bankCaption =
        makeLabel(QStringLiteral("lblGoldInBankCaption"), QStringLiteral("Gold In Bank"), this);
    placeTwips(bankCaption, Margin, lowerTop + 300, 1400, 280);
    m_goldInBank = makeLabel(QStringLiteral("lblGoldInBank"), {}, this);
    m_goldInBank->setAccessibleName(QStringLiteral("Gold in bank"));
    placeTwips(m_goldInBank, 1600, lowerTop + 300, 1200, 280);

    m_purchase = makeButton(QStringLiteral("cmdPurchase"), QStringLiteral("Purchase Item"), this);
    // Purchase starts disabled; nothing here enables it.
    m_purchase->setEnabled(false);
    placeTwips(m_purchase, 3000, lowerTop, 1500, ButtonHeight);
    m_leave = makeButton(QStringLiteral("cmdLeaveShop"), QStringLiteral("Leave Shop "), this);
    placeTwips(m_leave, 4600, lowerTop, 1500, ButtonHeight);
    auto* hint =
        makeLabel(QStringLiteral("lblLeaveHint"), QStringLiteral("Press Esc to leave shop"), this);
    placeTwips(hint, 3000, lowerTop + 420, 3100, 280);

    connect(m_purchase, &QPushButton::clicked, this, &frmDemonShop::purchaseClicked);
    connect(m_yes, &QPushButton::clicked, this, &frmDemonShop::yesClicked);
    connect(m_no, &QPushButton::clicked, this, &frmDemonShop::noClicked);
    connect(m_leave, &QPushButton::clicked, this, &frmDemonShop::leaveClicked);
}

void frmDemonShop::SendConv(const QString& sText, bool bYesNo) {
    m_conv->setText(sText);
    m_yes->setVisible(bYesNo);
    m_no->setVisible(bYesNo);
}

void frmDemonShop::keyPressEvent(QKeyEvent* event) {
    // The hint promises it: Escape is Leave Shop.
    if (event->key() == Qt::Key_Escape) {
        emit leaveClicked();
        return;
    }
    // Every other key keeps its usual handling.
    QWidget::keyPressEvent(event);
}

void frmDemonShop::closeEvent(QCloseEvent* event) {
    // Closing the window any other way would leave the player standing in
    // the shop with his movement locked: it leaves the shop instead.
    event->ignore();
    emit leaveClicked();
}

} // namespace gloomveil
