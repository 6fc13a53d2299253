/*
 * Runs the shop over the game screen. SHOP parses the shop type and stock, hides the lobby, builds
 * the shop window once, fills its grid and activates it. Choosing a row shows that item in the
 * screen's information panel. Purchase asks a question, and Yes sends BOUGHT with the row's
 * identifier. The server's BOUGHTOK then takes the gold off, files the item and lowers the stock,
 * while BOUGHT from other sales only lowers the stock. Leaving steps the player out through a map
 * direction and unloads the window. The session flags ShopOpen, ShopLoaded and ShopWindowActive
 * are set and cleared along this path.
 */
#include "ShopController.h"

#include "CarriedPages.h"
#include "ChatLinePart.h"
#include "CommandSender.h"
#include "Conversions.h"
#include "DescriptionBox.h"
#include "GameLists.h"
#include "GenericCommands.h"
#include "InformationList.h"
#include "InformationPanel.h"
#include "ListParsers.h"
#include "MapPart.h"
#include "PictureList.h"
#include "ScreenColours.h"
#include "SessionState.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmDemonShop.h"
#include "frmGame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace gloomveil {

namespace {

// The shopkeeper's lines: Welcome when the shop activates, Thanks after a completed purchase,
// Reconsider when the player answers No.
const QString Welcome =
    QStringLiteral("Hello Sir, and welcome to my humble shop.  How may I serve you?");
const QString Thanks =
    QStringLiteral("Thank you for your custom.  Can I interest you in another item?");
const QString Reconsider = QStringLiteral("Please Sir, feel free to reconsider you options");

/// A label's whole-number value as the shop shows gold: rounded, 0 when it
/// is no number.
QString wholeNumber(const QString& text) {
    // llround rounds halves away from zero, so "12.5" shows as 13.
    return QString::number(std::llround(stockNumber(text)));
}

} // namespace

ShopController::ShopController(Needs needs)
    : m_needs(std::move(needs)) {}

ShopController::~ShopController() = default;

void ShopController::onShop(const QString& text) {
    frmGame* screen = m_needs.screen.get();
    // A shop opens over the game screen; without one there is nothing to
    // step out of, and the player is not in the world.
    if (!screen)
        return;
    // The arguments split at the first colon only: "POTION:rest" gives type "POTION" and stock
    // list "rest". With no colon, the whole text is the type and the stock list is empty.
    const QString arguments = commandArguments(text);
    const qsizetype colon = arguments.indexOf(QLatin1Char(':'));
    const QString type = colon < 0 ? arguments : arguments.left(colon);
    const QString stockList = colon < 0 ? QString() : arguments.mid(colon + 1);

    if (QWidget* lobby = m_needs.mainWindow())
        lobby->hide();
    screen->raise();
    m_needs.session.ShopOpen = true;
    // The window is built and connected once, on the first SHOP. A later SHOP while it is still
    // loaded only refreshes its tag, stock and keeper. The connections use the window as context,
    // so they go when the window is deleted.
    if (!m_window) {
        m_window = std::make_unique<frmDemonShop>();
        QObject::connect(m_window.get(), &frmDemonShop::rowChosen, m_window.get(),
                         [this](int row) { chooseRow(row); });
        QObject::connect(m_window.get(), &frmDemonShop::purchaseClicked, m_window.get(),
                         [this] { purchase(); });
        QObject::connect(m_window.get(), &frmDemonShop::yesClicked, m_window.get(),
                         [this] { answerYes(); });
        QObject::connect(m_window.get(), &frmDemonShop::noClicked, m_window.get(),
                         [this] { answerNo(); });
        QObject::connect(m_window.get(), &frmDemonShop::leaveClicked, m_window.get(),
                         [this] { leave(); });
        screen->cmdQuit()->setEnabled(false);
    }
    m_window->setTag(type);
    SetDemonStockGrid(stockList);
    // A POTION shop shows program picture "51", and every other type shows "52". An empty path
    // gives the label a null pixmap.
    const QString keeper = m_needs.resourcePicture(
        type == QLatin1String("POTION") ? QStringLiteral("51") : QStringLiteral("52"));
    m_window->imgShopKeeper()->setPixmap(keeper.isEmpty() ? QPixmap() : QPixmap(keeper));
    // The player's marker is hidden for as long as the shop is open; leave shows it again.
    if (MapPart* map = screen->mapPart())
        map->setPlayerMarkerVisible(false);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // Runs after the window is shown and the grid is filled, so the gold labels and the greeting
    // go into a visible window.
    activate();
}

void ShopController::activate() {
    frmGame* screen = m_needs.screen.get();
    if (!m_window || !screen)
        return;
    // ShopLoaded gates UpdateStockGrid. The gold on hand copied here is the figure that purchase
    // checks costs against and that onBoughtOk lowers.
    m_needs.session.ShopLoaded = true;
    m_needs.session.ShopWindowActive = true;
    m_window->lblGoldOnHand()->setText(wholeNumber(screen->goldLabel()));
    m_window->lblGoldInBank()->setText(screen->vitals().lblGoldInBank()->text());
    // The map and its South button are disabled while shopping; leave enables the map again and
    // the button for the exit step.
    if (MapPart* map = screen->mapPart()) {
        map->pctMap()->setEnabled(false);
        map->directionButton(StepDirection::South)->setEnabled(false);
    }
    m_window->SendConv(Welcome, false);
}

void ShopController::SetDemonStockGrid(const QString& sStockList) {
    // Rows the parser cannot place in the grid come back in `ignored` and are reported in the
    // information list.
    QStringList ignored;
    m_rows = parseStockList(sStockList, &ignored);
    m_needs.infoList.addLines(ignored);
    showRows();
}

void ShopController::showRows() {
    if (!m_window)
        return;
    QTableWidget* grid = m_window->grdStock();
    // The current row is remembered across the rebuild. If it still exists afterwards, it is
    // restored without changing the selection; a list that has shrunk past it leaves no current
    // row.
    const int current = grid->currentRow();
    grid->clearContents();
    grid->setRowCount(static_cast<int>(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row)
        for (int column = 0; column < 8; ++column) {
            auto* cell = new QTableWidgetItem(m_rows.at(row).cells[std::size_t(column)]);
            cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->setItem(row, column, cell);
        }
    if (current >= 0 && current < grid->rowCount())
        grid->setCurrentCell(current, 0, QItemSelectionModel::NoUpdate);
}

const StockRow* ShopController::currentRow() const {
    if (!m_window)
        return nullptr;
    const int row = m_window->grdStock()->currentRow();
    // Null with no window, no current row, or a current row past the stock list.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

void ShopController::chooseRow(int row) {
    frmGame* screen = m_needs.screen.get();
    if (!m_window || !screen || row < 0 || row >= m_rows.size())
        return;
    // Moves the grid's current cell to the chosen row, at column 0, when it is not already there.
    if (m_window->grdStock()->currentRow() != row)
        m_window->grdStock()->setCurrentCell(row, 0);
    const StockRow& stock = m_rows.at(row);
    // The row's picture number, rounded, indexes the item catalogue. When it is 0 or below
    // (non-numeric text reads as 0), the panel and the purchase button are left as they were.
    const int picture = static_cast<int>(std::lround(stockNumber(stock.at(StockRow::Picture))));
    if (picture <= 0)
        return;
    const ItemDetailsRecord& details = m_needs.world.Items.at(picture);
    InformationPanel& panel = *screen->pctDisplay0();
    screen->showInformationPanel();
    const PictureList* pictures = m_needs.itemPictures();
    panel.pctInformationPic()->setPixmap(pictures ? pictures->picture(picture) : QPixmap());
    // The description follows a leading carriage return.
    panel.setInformation(QLatin1Char('\r') + details.Description);
    panel.lblDefenceInfo()->setText(QStringLiteral("Defence Power: ") +
                                    QString::number(details.DefencePower) +
                                    QStringLiteral(" at 100% strength"));
    // The defence line is shown only for a defence power of 1 or more.
    panel.lblDefenceInfo()->setVisible(details.DefencePower >= 1);
    // The catalogue knows no attack power for a shop's item: the line stays empty.
    panel.lblPowerInfo()->clear();
    panel.lblPowerInfo()->hide();
    panel.lblTitle()->setText(stock.at(StockRow::Name));
    // Buying is possible only while the row's stock count is above 0.
    m_window->cmdPurchase()->setEnabled(stockNumber(stock.at(StockRow::InStock)) > 0);
}

void ShopController::purchase() {
    const StockRow* row = currentRow();
    if (!row)
        return;
    const QString name = row->at(StockRow::Name).trimmed();
    if (name.isEmpty())
        return;
    const QString& cost = row->at(StockRow::Cost);
    // With cost 150 and gold on hand 120, the player is told they lack gold and nothing is
    // disabled. Cost equal to gold on hand is allowed.
    if (stockNumber(cost) > stockNumber(m_window->lblGoldOnHand()->text())) {
        m_window->SendConv(QStringLiteral("You do not have enough Gold for the ") + name, false);
        return;
    }
    // The grid stays disabled until Yes or No is answered, so the row the question names stays
    // current. Both answers enable it again.
    m_window->grdStock()->setEnabled(false);
    m_window->SendConv(QStringLiteral("Are you sure you want to buy the ") + name +
                           QStringLiteral(" for ") + cost + QStringLiteral(" Gold?"),
                       true);
    m_window->cmdPurchase()->setEnabled(false);
}

void ShopController::answerYes() {
    if (!m_window)
        return;
    // Only the request is sent here. The gold and stock change when the server answers with
    // BOUGHTOK.
    m_window->grdStock()->setEnabled(true);
    if (const StockRow* row = currentRow())
        m_needs.sender.SendCommand(QStringLiteral("BOUGHT:") +
                                   row->at(StockRow::Identifier).trimmed());
    m_window->cmdYes()->hide();
    m_window->cmdNo()->hide();
}

void ShopController::answerNo() {
    if (!m_window)
        return;
    m_window->grdStock()->setEnabled(true);
    m_window->SendConv(Reconsider, false);
}

void ShopController::onBoughtOk(const QString& text) {
    // BOUGHTOK's arguments are split on '~' as identifier~type~name~picture. The picture takes
    // everything from the fourth field on: "a12~ARMOUR~Iron Helm~34" gives "a12", "ARMOUR", "Iron
    // Helm" and "34".
    const QString arguments = commandArguments(text);
    const QString identifier = arguments.section(QLatin1Char('~'), 0, 0);
    const QString type = arguments.section(QLatin1Char('~'), 1, 1);
    const QString name = arguments.section(QLatin1Char('~'), 2, 2);
    const QString picture = arguments.section(QLatin1Char('~'), 3);
    frmGame* screen = m_needs.screen.get();

    if (m_window) {
        m_window->SendConv(Thanks, false);
        // The price is the row the player asked about.
        if (const StockRow* row = currentRow()) {
            const QString gold =
                QString::number(std::llround(stockNumber(m_window->lblGoldOnHand()->text()) -
                                             stockNumber(row->at(StockRow::Cost))));
            m_window->lblGoldOnHand()->setText(gold);
            if (screen)
                screen->setGoldLabel(gold);
        }
    }
    // The bought item starts unworn, at power 100 and level 0. Its state of repair is 0 for type
    // SPELLS and 100 otherwise. Any lines the filing returns are reported in the information list.
    ItemRecord item;
    item.sText = identifier;
    item.sNumber = picture;
    item.sItemType = type;
    item.sItemDescription = name;
    item.sWearing = QStringLiteral("0");
    item.sStateOfRepair =
        type == QLatin1String("SPELLS") ? QStringLiteral("0") : QStringLiteral("100");
    item.sPower = QStringLiteral("100");
    item.iLevel = 0;
    m_needs.infoList.addLines(
        fileCarriedItemOrReport(m_needs.world.Lists, item, QStringLiteral("BOUGHTOK")));
    UpdateStockGrid(name);
    if (screen) {
        if (CarriedPages* pages = screen->carriedPages())
            pages->displayAll();
        screen->DisplayScrollMessage(QStringLiteral("You have bought the ") + name,
                                     screen_colour::PurchaseMessage);
    }
    if (m_needs.playSound)
        m_needs.playSound(QStringLiteral("Pickup.wav"));
}

void ShopController::onBought(const QString& text) {
    UpdateStockGrid(commandArguments(text).section(QLatin1Char('~'), 0, 0));
}

void ShopController::UpdateStockGrid(const QString& sItem) {
    // Stock is lowered only while the window is loaded. The grid is rebuilt only when lowerStock
    // reports that a row changed.
    if (!m_needs.session.ShopLoaded)
        return;
    if (lowerStock(m_rows, sItem))
        showRows();
}

void ShopController::leave() {
    frmGame* screen = m_needs.screen.get();
    if (!m_window)
        return;
    // The tag is read first because unload releases the window.
    const QString type = m_window->tag();
    m_needs.session.ShopWindowActive = false;
    if (screen) {
        screen->rtb2()->show();
        if (MapPart* map = screen->mapPart()) {
            map->pctMap()->setEnabled(true);
            // The exit step depends on the shop type: POTION steps East; DEMON, SPELL and GENERAL
            // step South; any other type takes no step. The button is enabled and clicked, so the
            // step runs through the map's own handler.
            const bool east = type == QLatin1String("POTION");
            const bool south = type == QLatin1String("DEMON") || type == QLatin1String("SPELL") ||
                               type == QLatin1String("GENERAL");
            if (east || south) {
                QPushButton* out =
                    map->directionButton(east ? StepDirection::East : StepDirection::South);
                out->setEnabled(true);
                out->click();
            }
        }
    }
    unload();
    // The step may have taken the screen (a send that failed ends the session).
    screen = m_needs.screen.get();
    if (screen) {
        if (MapPart* map = screen->mapPart())
            map->setPlayerMarkerVisible(true);
    }
    // ShopOpen is cleared only after the step and unload, so it still reads true while the step
    // runs.
    m_needs.session.ShopOpen = false;
    if (screen) {
        screen->chatLine().txtMessage()->show();
        screen->cmdQuit()->setEnabled(true);
        screen->focusMap();
    }
}

void ShopController::unload() {
    if (!m_window)
        return;
    m_needs.session.ShopLoaded = false;
    // Later, not now: we may be inside one of the window's own signals.
    frmDemonShop* window = m_window.release();
    window->hide();
    window->deleteLater();
}

void ShopController::screenUnloading() {
    // Clears all three flags without stepping out or touching the screen that is going away.
    unload();
    m_needs.session.ShopOpen = false;
    m_needs.session.ShopWindowActive = false;
}

} // namespace gloomveil
