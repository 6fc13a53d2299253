#pragma once

#include "GameScreenLink.h"
#include "ShopStock.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace gloomveil {

class CommandSender;
class InformationList;
class PictureList;
class frmDemonShop;
struct SessionState;
struct WorldState;

/// The shop: SHOP opens the shop window over the game screen, BOUGHTOK and
/// BOUGHT answer purchases, and the window's buttons ask questions, buy and
/// leave. The flags ShopOpen, ShopWindowActive and ShopLoaded are the
/// session state's, so that movement, the chat buttons and the focus can
/// read them without knowing the shop.
class ShopController {
public:
    struct Needs {
        SessionState& session;
        WorldState& world;
        CommandSender& sender;
        /// Where stock rows beyond the grid's are reported.
        InformationList& infoList;
        LoadedScreen& screen;
        /// The lobby's main window, hidden while the shop is open.
        std::function<QWidget*()> mainWindow;
        /// The checked path of a program picture ("51"); empty when none.
        std::function<QString(const QString&)> resourcePicture;
        /// imgItems, for the information pane; null without the image store.
        std::function<const PictureList*()> itemPictures;
        std::function<void(const QString&)> playSound; // never throws
    };

    explicit ShopController(Needs needs);
    ~ShopController();

    void onShop(const QString& text);
    void onBoughtOk(const QString& text);
    void onBought(const QString& text);

    /// The shop window while it is loaded, else null.
    frmDemonShop* window() const { return m_window.get(); }
    const QList<StockRow>& rows() const { return m_rows; }

    /// The game screen goes (the session ended): the shop goes with it.
    void screenUnloading();

private:
    void SetDemonStockGrid(const QString& sStockList);
    /// Another sale of the named item lowers its stock, while the window is loaded.
    void UpdateStockGrid(const QString& sItem);
    void showRows();
    void activate();
    void chooseRow(int row);
    void purchase();
    void answerYes();
    void answerNo();
    void leave();
    /// The window unloaded: ShopLoaded cleared.
    void unload();
    const StockRow* currentRow() const;

    Needs m_needs;
    std::unique_ptr<frmDemonShop> m_window;
    QList<StockRow> m_rows;
};

} // namespace gloomveil
