#pragma once

#include "GameScreenLink.h"

#include <QObject>
#include <QString>

#include <functional>

namespace gloomveil {

class CommandSender;
class PictureList;
class TradePage;
class UserDialogs;
class frmGame;
struct WorldState;

/// Trading with another player in the room: the trade page's buttons, the
/// start-trade and trade-this-item buttons, and the server's trade
/// commands. The handshake's state is what the page's status line and the
/// accept and cancel buttons' captions say; the server decides the rest.
class TradeController : public QObject {
    Q_OBJECT
public:
    struct Needs {
        WorldState& world;
        CommandSender& sender;
        UserDialogs& dialogs;
        const PictureList& smallPictures; ///< imgSmall: people
        const PictureList& itemPictures;  ///< imgItems
        const LoadedScreen& screen;
        /// While the player is dead his trade clicks do nothing.
        std::function<bool()> playerDead;
    };

    explicit TradeController(Needs needs, QObject* parent = nullptr);

    /// Wires the loaded screen's trade buttons to this controller.
    void connectScreen(frmGame& screen);

    // the player's actions
    /// cmdStartTrade.
    void startTrade();
    /// cmdTrade(k): the item selected on page k (0 weapons, 1 spells, 2
    /// backpack) goes on the table.
    void putItem(int k);
    void addGold();
    void subtractGold();
    /// A gold box lost the focus: the own amount back within 0 and the gold
    /// in hand.
    void clampGold();
    void makeOffer();
    void pressAccept();
    void pressCancel();

    // inbound
    void onTradeRequest(const QString& text);
    void onTradeAccept(const QString& text);
    void onTradeDecline(const QString& text);
    void onTradeWithdraw(const QString& text);
    void onMakeOffer(const QString& text);
    void onMakeDeal(const QString& text);
    void onTradeFinal(const QString& text);

    /// The page back to idle, the messages in front.
    void ClearTradeScreen();

    static constexpr const char* CaptionChangedText =
        "THE TEXT OF THE BUTTON HAS BEEN CHANGED.  THESE MUST BE REFLECTED IN THE CODE!";

private:
    bool dead() const;
    TradePage* page() const;
    void message(const QString& text);
    /// Step 1 and the request: the gold controls on, both amounts 0.
    void openGold();
    /// Partner, items, gold and descriptions back as when idle.
    void resetSides();
    /// The trade's person is no longer selected: outline and target buttons
    /// gone, no slot selected.
    void endWithSelected();
    QString partner() const;

    Needs m_needs;
    /// "W", "S" or "B": the kind of the last item put on the table.
    QString m_offeredItemType;
};

} // namespace gloomveil
