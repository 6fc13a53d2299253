/*
 * Builds the chat row of the game window: three chat buttons with counters of waiting lines, the
 * chat line, and an options panel with attack and peace modes that lies over the line in the same
 * place. Clicks, Enter in the line, a newly selected mode and the panel's Close button leave this
 * object only as signals. Each button's colour is kept in its "backColour" property, which
 * setButtonColour, showCounter and flashClanButton all read or write. Flashing the clan button and
 * sliding the panel run the event loop between steps, and guard the widget they change against
 * being destroyed meanwhile.
 */
#include "ChatLinePart.h"

#include "AllowedTextValidator.h"
#include "EventPump.h"
#include "InputLimits.h"
#include "ScreenColours.h"
#include "Twips.h"
#include "WidgetPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace gloomveil {

namespace {

constexpr int ChatButtonsLeft = 2865;
constexpr int ChatButtonsTop = 8300;
constexpr int ChatButtonWidth = 1800;
constexpr int ChatButtonHeight = 400;
constexpr int LineLeft = 2865;
constexpr int LineTop = 8750;
constexpr int LineWidth = 6735;
constexpr int LineHeight = 400;
// A negative top far enough above the window that the moved panel is out of sight.
constexpr int OptionsOutOfSight = -3675;
constexpr int FlashCount = 10;
// Long enough for the eye to catch each change of the flash.
constexpr int FlashPauseMs = 40;

/// Enter in the chat line is reported, not handed to the line edit.
class ChatLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // While this is unset, Enter goes to the line edit like any other key.
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

ChatLinePart::ChatLinePart(QWidget& window, const MotionSettings& motion)
    : QObject(&window)
    , m_motion(motion) {
    // The three arrays share the index k, which is also the value chatButtonClicked reports.
    static const char* const names[Counters] = {"cmdClanChat", "cmdPartyChat", "cmdPersonalChat"};
    static const char* const captions[Counters] = {"Clan", "Party", "Personal"};
    static const char* const accessible[Counters] = {"Open clan chat", "Open party chat",
                                                     "Open personal chat"};
    for (int k = 0; k < Counters; ++k) {
        auto* button = new QPushButton(QString::fromLatin1(captions[k]), &window);
        button->setObjectName(QString::fromLatin1(names[k]));
        button->setAccessibleName(QString::fromLatin1(accessible[k]));
        button->setProperty("role", QStringLiteral("chatButton"));
        button->setFocusPolicy(Qt::NoFocus);
        placeTwips(button, ChatButtonsLeft + k * ChatButtonWidth, ChatButtonsTop,
                   ChatButtonWidth - 60, ChatButtonHeight);
        connect(button, &QPushButton::clicked, this, [this, k] { emit chatButtonClicked(k); });
        m_buttons.at(static_cast<size_t>(k)) = button;

        QLabel* counter =
            makeLabel(QStringLiteral("lblNoMessages(%1)").arg(k), QStringLiteral("0"), &window);
        counter->setAccessibleName(QString::fromLatin1(captions[k]) +
                                   QStringLiteral(" chat lines waiting"));
        counter->setProperty("role", QStringLiteral("counter"));
        counter->setAlignment(Qt::AlignCenter);
        // The counter lies over the right end of its button: for k 0 it spans 4185 to 4545 twips,
        // inside the button's 2865 to 4605. Mouse events pass through it to the button.
        counter->setAttribute(Qt::WA_TransparentForMouseEvents);
        placeTwips(counter, ChatButtonsLeft + (k + 1) * ChatButtonWidth - 480, ChatButtonsTop + 60,
                   360, ChatButtonHeight - 120);
        m_counters.at(static_cast<size_t>(k)) = counter;
        setButtonColour(k, screen_colour::ChatButton);
    }

    auto* line = new ChatLineEdit(&window);
    line->setObjectName(QStringLiteral("txtMessage"));
    line->setAccessibleName(QStringLiteral("Say to the room"));
    line->setPlaceholderText(QStringLiteral("Say something to the room..."));
    line->setValidator(new AllowedTextValidator(line));
    line->setMaxLength(limits::ChatLineLength);
    line->onEnter = [this, line] {
        // The text is reported as typed; the line is not cleared here.
        emit lineEntered(line->text());
    };
    placeTwips(line, LineLeft, LineTop, LineWidth, LineHeight);
    m_txtMessage = line;

    m_pctOptions = new QWidget(&window);
    m_pctOptions->setObjectName(QStringLiteral("pctOptions"));
    m_pctOptions->setAccessibleName(QStringLiteral("Options"));
    m_pctOptions->setAutoFillBackground(true);
    // The panel has the same rectangle as the chat line and is made after it, so it covers the
    // line while it is in place.
    placeTwips(m_pctOptions, LineLeft, LineTop, LineWidth, LineHeight);
    m_optAttck = new QRadioButton(QStringLiteral("Attack Mode"), m_pctOptions);
    m_optAttck->setObjectName(QStringLiteral("optAttck"));
    m_optAttck->setAccessibleName(QStringLiteral("Attack mode"));
    placeTwips(m_optAttck, 60, 60, 1800, 280);
    m_optPeace = new QRadioButton(QStringLiteral("Peace Mode"), m_pctOptions);
    m_optPeace->setObjectName(QStringLiteral("optPeace"));
    m_optPeace->setAccessibleName(QStringLiteral("Peace mode"));
    placeTwips(m_optPeace, 1950, 60, 1800, 280);
    // Checked before the toggled connections are made, so construction reports no mode.
    m_optAttck->setChecked(true);
    m_cmdCloseOptions = new QPushButton(QStringLiteral("Close"), m_pctOptions);
    m_cmdCloseOptions->setObjectName(QStringLiteral("cmdCloseOptions"));
    m_cmdCloseOptions->setAccessibleName(QStringLiteral("Close the options"));
    placeTwips(m_cmdCloseOptions, LineWidth - 1000, 40, 940, 320);
    // Selected, not clicked: a mode the server sets is reported as well.
    connect(m_optAttck, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit modeChosen(true);
    });
    connect(m_optPeace, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit modeChosen(false);
    });
    connect(m_cmdCloseOptions, &QPushButton::clicked, this, &ChatLinePart::closeOptionsClicked);
}

void ChatLinePart::setButtonColour(int k, std::uint32_t bgr) {
    QPushButton* button = m_buttons.at(static_cast<size_t>(k));
    // A button never styled has no property, which reads as 0; requiring a style sheet makes the
    // first call apply even a colour of 0. Asking again for the current colour restyles nothing.
    if (button->property("backColour").toUInt() == bgr && !button->styleSheet().isEmpty())
        return;
    button->setProperty("backColour", bgr);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; }").arg(colorFromBgr(bgr).name()));
}

void ChatLinePart::showCounter(int k, int value) {
    if (k < 0 || k >= Counters)
        return;
    m_counters.at(static_cast<size_t>(k))->setText(QString::number(value));
    // Any waiting line shows the raised colour; a count of 0 shows the normal one.
    setButtonColour(k, value > 0 ? screen_colour::ChatButtonRaised : screen_colour::ChatButton);
}

void ChatLinePart::flashClanButton() {
    const std::uint32_t before = m_buttons[0]->property("backColour").toUInt();
    // Pumping events can destroy the button, so each round checks the guard after pumping.
    QPointer<QPushButton> guard(m_buttons[0]);
    // Ten rounds of the flash colour followed by the colour held before, each change painted by
    // pumping events and held for a 40 ms pause.
    for (int i = 0; i < FlashCount && guard; ++i) {
        setButtonColour(0, screen_colour::ChatButtonFlash);
        pumpEvents();
        m_motion.animationPause(FlashPauseMs);
        if (!guard)
            return;
        setButtonColour(0, before);
        pumpEvents();
        m_motion.animationPause(FlashPauseMs);
    }
}

void ChatLinePart::hideOptionsPanel() {
    m_pctOptions->move(m_pctOptions->x(), twipsToPixels(OptionsOutOfSight));
}

void ChatLinePart::collapseOptionsPanel() {
    m_pctOptions->resize(m_pctOptions->width(), 0);
}

void ChatLinePart::slideOptionsClosed(int mapTopTwips) {
    QPointer<QWidget> panel(m_pctOptions);
    panel->move(panel->x(), twipsToPixels(mapTopTwips));
    int heightTwips = pixelsToTwips(panel->height());
    if (!m_motion.reduceMotion()) {
        // A pixel is many twips: shrinking by one twip a step would change
        // the picture only every so many steps, so each step is a pixel.
        const int pixelTwips = std::max(1, pixelsToTwips(1));
        // The guard is checked at each step, because pumping events may destroy the panel.
        while (panel && heightTwips > 8) {
            heightTwips -= pixelTwips;
            panel->resize(panel->width(), std::max(0, twipsToPixels(heightTwips)));
            pumpEvents();
            m_motion.animationPause(2);
        }
    }
    // Ends at zero height in every case: after sliding, with reduced motion, or after stopping at
    // 8 twips or less.
    if (panel)
        panel->resize(panel->width(), 0);
}

} // namespace gloomveil
