/*
 * Shows the bank window, modal over the application: gold in hand and in the bank, the banker's
 * line, a deposit or withdrawal choice, and Leave Bank. Picking an option calls choose, which
 * raises the transaction frame over the option frame, stores "D" or "W" in m_type and puts the
 * keyboard in the amount box. OK, Enter in the box, Escape, Leave Bank and the frame's close
 * button only emit okClicked or leaveClicked; the window never changes gold or closes itself.
 * closeTransaction returns to the options and clears both radio buttons, but keeps m_type.
 */
#include "frmRozedaBank.h"

#include "BankRules.h"
#include "GameStyle.h"
#include "Twips.h"
#include "WidgetPlacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

namespace gloomveil {

namespace {

// Layout sizes are in twips, like the window's own size.
constexpr int Margin = 150;
constexpr int FrameTop = 1900;
constexpr int FrameHeight = 1500;
// Shared height of the OK and Back buttons.
constexpr int ButtonHeight = 360;
// An amount needs no more digits than this; the box refuses longer text.
constexpr int AmountLength = 18;

/// The banker's line. His words put a second sentence on a line of its own
/// with a run of blanks, written for a label of one width; drawn here as
/// the break it stands for, whatever the label's width and font. The text
/// itself stays as he says it.
class BankerLine : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Only the drawn copy changes: each run of eight or more spaces becomes a line break, so
    // "Welcome.        Deposit?" draws on two lines while text() keeps the spaces.
    void paintEvent(QPaintEvent*) override {
        // Static, so the pattern is compiled once and shared by every paint.
        static const QRegularExpression run(QStringLiteral(" {8,}"));
        QString shown = text();
        shown.replace(run, QStringLiteral("\n"));
        QPainter painter(this);
        // Word wrap is always added, so a long sentence wraps even without a run of spaces.
        style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextWordWrap,
                              palette(), isEnabled(), shown, foregroundRole());
    }
};

} // namespace

frmRozedaBank::frmRozedaBank(QWidget* parent)
    : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmRozedaBank"));
    setWindowTitle(QStringLiteral("Vivezu Rederure Ravi"));
    setAccessibleName(QStringLiteral("The bank"));
    // While the banker serves the player nothing else on the game screen acts.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(style::buttonRules() + style::fieldRules() +
                  style::themed(QStringLiteral(
                      "QWidget#frmRozedaBank { background: @veil; border: 1px solid @edgeBright; }"
                      "QLabel { color: @text; } QLabel#lblBankTalk { color: @bright; }"
                      "QLabel[role=\"value\"] { color: @gold; font-weight: bold; }"
                      "QFrame#fraDepositQuery, QFrame#fraTransaction { background: @panel;"
                      " border: 1px solid @edge; }"
                      "QRadioButton { color: @text; }"
                      "QLineEdit { background: @field; color: @bright; border: 1px solid @edge;"
                      " padding: 1px 4px; }")));
    // The twips constants give the window a fixed pixel size.
    setFixedSize(twipsToPixels(WidthTwips), twipsToPixels(HeightTwips));

    m_talk = new BankerLine(banker::welcome(), this);
    m_talk->setObjectName(QStringLiteral("lblBankTalk"));
    m_talk->setAccessibleName(QStringLiteral("The banker says"));
    // Plain text, so the banker's words are never read as rich-text markup.
    m_talk->setTextFormat(Qt::PlainText);
    m_talk->setWordWrap(true);
    m_talk->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(m_talk, Margin, Margin, WidthTwips - 2 * Margin, 900);

    auto* handCaption =
        makeLabel(QStringLiteral("lblGoldInHandCaption"), QStringLiteral("Gold In Hand"), this);
    placeTwips(handCaption, Margin, 1150, 1500, 280);
    // The gold labels start empty. The "role" property matches the stylesheet's
    // QLabel[role="value"] rule, which makes them gold and bold.
    m_goldOnHand = makeLabel(QStringLiteral("lblGoldOnHand"), {}, this);
    m_goldOnHand->setAccessibleName(QStringLiteral("Gold in hand"));
    m_goldOnHand->setProperty("role", QStringLiteral("value"));
    placeTwips(m_goldOnHand, Margin, 1430, 1500, 280);
    auto* bankCaption =
        makeLabel(QStringLiteral("lblGoldInBankCaption"), QStringLiteral("Gold In Bank"), this);
    placeTwips(bankCaption, 2800, 1150, 1500, 280);
    m_goldInBank = makeLabel(QStringLiteral("lblGoldInBank"), {}, this);
    m_goldInBank->setAccessibleName(QStringLiteral("Gold in bank"));
    m_goldInBank->setProperty("role", QStringLiteral("value"));
    placeTwips(m_goldInBank, 2800, 1430, 1500, 280);

    const int frameWidth = WidthTwips - 2 * Margin;
    m_query = new QFrame(this);
    m_query->setObjectName(QStringLiteral("fraDepositQuery"));
    placeTwips(m_query, Margin, FrameTop, frameWidth, FrameHeight);
    // Both options share the query frame as parent, so Qt's auto-exclusivity lets only one be
    // checked.
    m_deposit = new QRadioButton(QStringLiteral("Make a deposit"), m_query);
    m_deposit->setObjectName(QStringLiteral("optDeposit"));
    placeTwips(m_deposit, Margin, 300, frameWidth - 2 * Margin, 360);
    m_withdrawal = new QRadioButton(QStringLiteral("Make a withdrawal"), m_query);
    m_withdrawal->setObjectName(QStringLiteral("optWithdrawal"));
    placeTwips(m_withdrawal, Margin, 800, frameWidth - 2 * Margin, 360);

    // The transaction frame lies over the query frame while it is open.
    m_transaction = new QFrame(this);
    m_transaction->setObjectName(QStringLiteral("fraTransaction"));
    placeTwips(m_transaction, Margin, FrameTop, frameWidth, FrameHeight);
    m_tranType = makeLabel(QStringLiteral("lbltranType"), {}, m_transaction);
    placeTwips(m_tranType, Margin, 120, frameWidth - 2 * Margin, 300);
    auto* amountCaption =
        makeLabel(QStringLiteral("lblAmountCaption"), QStringLiteral("Amount:"), m_transaction);
    placeTwips(amountCaption, Margin, 560, 1000, 300);
    m_amount = new QLineEdit(m_transaction);
    m_amount->setObjectName(QStringLiteral("txtGoldAmount"));
    m_amount->setAccessibleName(QStringLiteral("Amount"));
    // Text longer than AmountLength characters cannot be typed into the box.
    m_amount->setMaxLength(AmountLength);
    m_amount->setText(QStringLiteral("0"));
    // The caption is tied to the amount box as its buddy.
    amountCaption->setBuddy(m_amount);
    placeTwips(m_amount, 1200, 520, 1800, 340);
    m_ok = new QPushButton(QStringLiteral("OK"), m_transaction);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    placeTwips(m_ok, 3150, 520, 900, ButtonHeight);
    m_back = new QPushButton(QStringLiteral("<"), m_transaction);
    m_back->setObjectName(QStringLiteral("cmdBack"));
    m_back->setToolTip(QStringLiteral("Back "));
    m_back->setAccessibleName(QStringLiteral("Back"));
    placeTwips(m_back, Margin, 1000, 600, ButtonHeight);
    // Hidden until an option is chosen.
    m_transaction->hide();

    m_close = new QPushButton(QStringLiteral("Leave Bank"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    placeTwips(m_close, WidthTwips - Margin - 1500, HeightTwips - Margin - 420, 1500, 420);

    // clicked, not toggled, so choose runs again when the player clicks an option that is already
    // checked.
    connect(m_deposit, &QRadioButton::clicked, this,
            [this] { choose(DepositType, QStringLiteral("Deposit Gold"), banker::askDeposit()); });
    connect(m_withdrawal, &QRadioButton::clicked, this, [this] {
        choose(WithdrawalType, QStringLiteral("Withdraw Gold"), banker::askWithdrawal());
    });
    // Back returns to the options with the banker's reply; the kind chosen stays in m_type.
    connect(m_back, &QPushButton::clicked, this, [this] {
        closeTransaction();
        m_talk->setText(banker::changedMind());
    });
    connect(m_ok, &QPushButton::clicked, this, &frmRozedaBank::okClicked);
    // Enter in the amount box reports OK just as the button does.
    connect(m_amount, &QLineEdit::returnPressed, this, &frmRozedaBank::okClicked);
    connect(m_close, &QPushButton::clicked, this, &frmRozedaBank::leaveClicked);
}

// raise() puts the transaction frame above the query frame, which it covers at the same place.
void frmRozedaBank::choose(const QString& type, const QString& title, const QString& talk) {
    m_tranType->setText(title);
    m_transaction->show();
    m_transaction->raise();
    m_talk->setText(talk);
    m_type = type;
    focusAmount();
}

void frmRozedaBank::closeTransaction() {
    m_transaction->hide();
    // Both options off: a radio group would keep one of them checked.
    for (QRadioButton* option : {m_deposit, m_withdrawal}) {
        // Exclusivity is switched off for a moment, since an auto-exclusive radio button cannot be
        // unchecked directly.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmRozedaBank::focusAmount() {
    m_amount->setFocus(Qt::OtherFocusReason);
    // The whole amount is selected, so typing replaces it instead of adding to it.
    m_amount->selectAll();
}

void frmRozedaBank::keyPressEvent(QKeyEvent* event) {
    // Escape only reports leaving; the window stays until whoever handles the signal hides it.
    if (event->key() == Qt::Key_Escape) {
        emit leaveClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmRozedaBank::closeEvent(QCloseEvent* event) {
    // Closed by its frame the bank is left as by Leave Bank, so the player
    // is not left standing in it.
    event->ignore();
    emit leaveClicked();
}

} // namespace gloomveil
