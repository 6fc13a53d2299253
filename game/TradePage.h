#pragma once

#include <QObject>

#include <array>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace gloomveil {

class SlotPicture;

/// The trade page (`pctDisplay(6)`, page 6 of the tab area): the player's
/// own half (index 0) and the partner's (index 1), the status line and the
/// three buttons. Its captions are the handshake's state; the trade
/// controller reads and sets them. It reports clicks and nothing else.
class TradePage : public QObject {
    Q_OBJECT
public:
    static constexpr const char* IdleText = "You must select a player to trade with.";
    static constexpr const char* NoItemText = "No item has been selected for trading.";

    /// Builds the controls on page, the tab area's page 6.
    explicit TradePage(QWidget& page);

    QWidget* pctDisplay6() const { return m_page; }
    QLabel* lblTradeMessage() const { return m_message; }
    SlotPicture* pctTradeWith() const { return m_partnerPicture; }
    QLabel* lblTradePlayer() const { return m_partnerName; }
    QLabel* lblTradeTitle(int k) const { return m_title.at(index(k)); }
    SlotPicture* pctTradeItem(int k) const { return m_item.at(index(k)); }
    QProgressBar* prgTradeStateOfRepair(int k) const { return m_repair.at(index(k)); }
    QLabel* TradeItemLevel(int k) const { return m_level.at(index(k)); }
    QLabel* lblTradeItemDesc(int k) const { return m_description.at(index(k)); }
    QLineEdit* txtTradeGold(int k) const { return m_gold.at(index(k)); }
    QLabel* lblGoldCaption(int k) const { return m_goldCaption.at(index(k)); }
    QPushButton* cmdAddGold() const { return m_addGold; }
    QPushButton* cmdSubtractGold() const { return m_subtractGold; }
    QPushButton* cmdMakeOffer() const { return m_makeOffer; }
    QPushButton* cmdTradeAccept() const { return m_accept; }
    QPushButton* cmdTradeCancel() const { return m_cancel; }

    /// One side's item taken off the table: picture, tag and bars gone.
    void clearItem(int k);

signals:
    void addGoldClicked();
    void subtractGoldClicked();
    void makeOfferClicked();
    void acceptClicked();
    void cancelClicked();
    /// A gold box lost the focus.
    void goldLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static size_t index(int k) { return k == 0 ? 0 : 1; }
    void setupSide(int k, int left);

    QWidget* m_page;
    QLabel* m_message = nullptr;
    SlotPicture* m_partnerPicture = nullptr;
    QLabel* m_partnerName = nullptr;
    std::array<QLabel*, 2> m_title{};
    std::array<SlotPicture*, 2> m_item{};
    std::array<QProgressBar*, 2> m_repair{};
    std::array<QLabel*, 2> m_level{};
    std::array<QLabel*, 2> m_description{};
    std::array<QLineEdit*, 2> m_gold{};
    std::array<QLabel*, 2> m_goldCaption{};
    QPushButton* m_addGold = nullptr;
    QPushButton* m_subtractGold = nullptr;
    QPushButton* m_makeOffer = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace gloomveil
