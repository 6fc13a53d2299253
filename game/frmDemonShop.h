#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace gloomveil {

/// The shop window over the game screen: the stock grid, the shopkeeper's
/// line with its Yes and No buttons, the gold in hand and in the bank, and
/// Purchase and Leave Shop. It only shows and reports; the shop controller
/// decides. The window's tag holds the shop type.
class frmDemonShop : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 6300;
    static constexpr int HeightTwips = 5650;
    static constexpr int LeftTwips = 2850;
    static constexpr int TopTwips = 3120;

    explicit frmDemonShop(QWidget* parent = nullptr);

    QTableWidget* grdStock() const { return m_grid; }
    QLabel* txtConv() const { return m_conv; }
    QPushButton* cmdYes() const { return m_yes; }
    QPushButton* cmdNo() const { return m_no; }
    QPushButton* cmdPurchase() const { return m_purchase; }
    QPushButton* cmdLeaveShop() const { return m_leave; }
    QLabel* lblGoldOnHand() const { return m_goldOnHand; }
    QLabel* lblGoldInBank() const { return m_goldInBank; }
    QLabel* imgShopKeeper() const { return m_keeper; }

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    /// The shopkeeper says text; Yes and No show exactly when yesNo.
    void SendConv(const QString& sText, bool bYesNo);

signals:
    /// A mouse press on a row of the grid.
    void rowChosen(int row);
    void purchaseClicked();
    void yesClicked();
    void noClicked();
    /// Leave Shop, Escape, or the window's own close button.
    void leaveClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTableWidget* m_grid = nullptr;
    QLabel* m_conv = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    QPushButton* m_purchase = nullptr;
    QPushButton* m_leave = nullptr;
    QLabel* m_goldOnHand = nullptr;
    QLabel* m_goldInBank = nullptr;
    QLabel* m_keeper = nullptr;
    QString m_tag;
};

} // namespace gloomveil
