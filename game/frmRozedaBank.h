#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gloomveil {

/// The bank's window, modal over the game screen: the gold in hand and in
/// the bank, the banker's line, the choice of deposit or withdrawal, the
/// transaction frame with its amount box, and Leave Bank. It keeps what the
/// player has chosen and reports OK and leaving; the bank controller
/// decides what they do.
class frmRozedaBank : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 5400;
    static constexpr int HeightTwips = 4400;

    explicit frmRozedaBank(QWidget* parent = nullptr);

    QLabel* lblGoldOnHand() const { return m_goldOnHand; }
    QLabel* lblGoldInBank() const { return m_goldInBank; }
    QLabel* lblBankTalk() const { return m_talk; }
    QFrame* fraDepositQuery() const { return m_query; }
    QRadioButton* optDeposit() const { return m_deposit; }
    QRadioButton* optWithdrawal() const { return m_withdrawal; }
    QFrame* fraTransaction() const { return m_transaction; }
    QLabel* lbltranType() const { return m_tranType; }
    QLineEdit* txtGoldAmount() const { return m_amount; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdBack() const { return m_back; }
    QPushButton* cmdClose() const { return m_close; }

    /// "D", "W", or empty before a choice.
    const QString& transactionType() const { return m_type; }

    /// The transaction frame closes, the choice is cleared from both
    /// option buttons (the kind chosen stays until the next choice).
    void closeTransaction();
    /// The amount box takes the keyboard (after a refusal).
    void focusAmount();

signals:
    void okClicked();
    /// Leave Bank, Escape, or the window's own close button.
    void leaveClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void choose(const QString& type, const QString& title, const QString& talk);

    QLabel* m_goldOnHand = nullptr;
    QLabel* m_goldInBank = nullptr;
    QLabel* m_talk = nullptr;
    QFrame* m_query = nullptr;
    QRadioButton* m_deposit = nullptr;
    QRadioButton* m_withdrawal = nullptr;
    QFrame* m_transaction = nullptr;
    QLabel* m_tranType = nullptr;
    QLineEdit* m_amount = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_close = nullptr;
    QString m_type;
};

} // namespace gloomveil
