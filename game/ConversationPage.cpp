/*
 * Builds the conversation page's widgets at fixed twip positions and hands them out to the
 * controller. The character's words sit at the top. The six choices stack upward from just above
 * the Say and Walk Away buttons at the bottom. Each choice keeps its tag in a dynamic "tag"
 * property, and its click is re-sent as optionChosen with its index.
 */
#include "ConversationPage.h"

#include "GameStyle.h"
#include "Twips.h"
#include "WidgetPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace gloomveil {

namespace {

constexpr int Margin = 120;
// 5400 − 240 = 5160 twips wide, leaving a 120-twip margin on each side.
constexpr int Width = 5400 - 2 * Margin;
constexpr int ButtonsTop = 4950;
constexpr int ButtonHeight = 420;
// optChat(0) sits just above the buttons, the others above it.
constexpr int LowestOptionTop = ButtonsTop - 100 - ConversationPage::OptionTwips;

} // namespace

ConversationPage::ConversationPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pctDisplay(5)"));
    // The @ names are filled in by style::themed.
    setStyleSheet(
        style::themed(QStringLiteral("QLabel#lblConvTitle { color: @bright; font-size: 9pt; }"
                                     "QRadioButton { color: @text; font-size: 8pt; }"
                                     "QRadioButton:checked { color: @gold; }")));
    m_title = makeLabel(QStringLiteral("lblConvTitle"), {}, this);
    m_title->setAccessibleName(QStringLiteral("The character says"));
    // What the server sends is shown as it is, never as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(m_title, Margin, Margin, Width, TitleRoomTwips);

    for (int k = 0; k < Options; ++k) {
        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("optChat(%1)").arg(k));
        option->setFocusPolicy(Qt::NoFocus);
        // optChat(0) starts at 4950 − 100 − 450 = 4400 twips and optChat(5) at 4400 − 5 × 450 =
        // 2150. Each option is 420 twips high, leaving a 30-twip gap.
        placeTwips(option, Margin, LowestOptionTop - k * OptionTwips, Width, OptionTwips - 30);
        option->hide();
        // k is captured by value, so each button reports its own index.
        connect(option, &QRadioButton::clicked, this, [this, k] { emit optionChosen(k); });
        m_options.at(static_cast<std::size_t>(k)) = option;
    }

    m_say = new QPushButton(QStringLiteral("Say"), this);
    m_say->setObjectName(QStringLiteral("cmdConvNext"));
    m_say->setAccessibleName(QStringLiteral("Say the chosen line"));
    m_say->setFocusPolicy(Qt::NoFocus);
    // Starts disabled; the controller enables it when a choice is clicked.
    m_say->setEnabled(false);
    placeTwips(m_say, Margin, ButtonsTop, 1500, ButtonHeight);
    m_walkAway = new QPushButton(QStringLiteral("Walk Away"), this);
    m_walkAway->setObjectName(QStringLiteral("cmdConvCancel"));
    m_walkAway->setFocusPolicy(Qt::NoFocus);
    // Aligned to the right margin: 120 + 5160 − 1500 = 3780.
    placeTwips(m_walkAway, Margin + Width - 1500, ButtonsTop, 1500, ButtonHeight);
    connect(m_say, &QPushButton::clicked, this, &ConversationPage::sayClicked);
    connect(m_walkAway, &QPushButton::clicked, this, &ConversationPage::walkAwayClicked);
}

QString ConversationPage::tag(int k) const {
    // An index out of range gives an empty string instead of failing in optChat's array lookup.
    return k >= 0 && k < Options ? optChat(k)->property("tag").toString() : QString();
}

void ConversationPage::setOption(int k, const QString& tag, const QString& caption) {
    if (k < 0 || k >= Options)
        return;
    QRadioButton* option = optChat(k);
    option->setProperty("tag", tag);
    option->setText(literalCaption(caption));
    option->show();
}

void ConversationPage::clearOptions() {
    for (QRadioButton* option : m_options) {
        // An auto-exclusive radio button in its group cannot be unchecked directly, so exclusivity
        // is switched off around setChecked(false).
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->setText(QString());
        option->setProperty("tag", QString());
        option->hide();
    }
}

void ConversationPage::setTitleHeight(int twips) {
    // Negative heights, as many answers can produce, are clamped to 0.
    placeTwips(m_title, Margin, Margin, Width, std::max(twips, 0));
}

} // namespace gloomveil
