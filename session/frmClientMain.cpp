/*
 * Builds the lobby window. It holds a login panel with name and password fields, the status lamp
 * and the session buttons; a player panel over a portrait; and a server message list that mirrors
 * the InformationList. The player panel starts hidden. ShowControls shows or hides it in stages
 * with pauses and sounds, and skips the remaining pauses and sounds while AbortPanelReveal in the
 * shared state is true. The buttons call member slots, the event filter handles focus highlighting
 * and the Enter key in the two fields, and closing the window only emits closeRequested.
 */
#include "frmClientMain.h"

#include "AllowedTextValidator.h"
#include "EventPump.h"
#include "FieldHighlight.h"
#include "GameStyle.h"
#include "InformationList.h"
#include "InputLimits.h"
#include "PortraitPanel.h"
#include "SessionState.h"
#include "StatusLamp.h"
#include "TitleAnimation.h"
#include "Twips.h"
#include "WireText.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace gloomveil {

namespace {

QString lobbyStyle() {
    // A style sheet selects a namespaced class by writing "--" in place of "::", as in
    // gloomveil--frmClientMain.
    return style::buttonRules() + style::fieldRules() + style::themed(QStringLiteral(R"(
gloomveil--frmClientMain { background: @ground; }
QLabel { color: @text; background: transparent; }
QLabel#lblVersion, QLabel#lblTime { color: @muted; font-size: 9pt; }
QLabel#lblPlayerName { color: @title; font-size: 15pt; font-weight: bold; }
QLabel#lblLevelDesc { color: @title; font-family: "DejaVu Serif"; font-size: 28pt;
                      font-weight: bold; font-style: italic; }
QLabel.caption { color: @caption; font-weight: bold; }
QLabel.value { color: @bright; }
QLabel.stat { color: @caption; font-size: 8pt; }
QFrame#loginPanel { background: @veil; border: 1px solid @edge; border-radius: 6px; }
QFrame#shpOutline_1 { border: 2px solid @gold; border-radius: 4px; background: transparent; }
QLineEdit { padding: 2px 4px; font-size: 10pt; }
QPushButton { padding: 4px 4px; }
QListWidget { background: @veil; color: @text; border: 1px solid @edge;
              border-radius: 4px; font-size: 9pt; }
QListWidget::item:selected { background: @selection; color: @bright; }
)"));
}

// The player panel's columns, in pixels of the portrait box: the picture
// takes its left third.
constexpr int CaptionLeft = 106;
// The captions are 128 pixels wide from x 106, so they end at 234, two pixels before the value
// column.
constexpr int ValueLeft = 236;

// The first nine entries are the panel captions inside the portrait and the last six are the stat
// captions below it. Index n is the widget named LabelShow(n) and entry n of m_labelShow.
const char* const PanelCaptions[15] = {
    "Class:",        "Race:",    "Strength:",    "Kills:",
    "ReSpawns:",     "Gold:",    "Player Mode:", "Total Time Played:",
    "Times Played:", "Strength", "Dexterity",    "Constitution",
    "Charm",         "Wisdom",   "Intelligence"};

} // namespace

frmClientMain::frmClientMain(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services)) {
    setObjectName(QStringLiteral("frmClientMain"));
    setWindowTitle(QStringLiteral("Gloomveil"));
    setStyleSheet(lobbyStyle());
    setAttribute(Qt::WA_StyledBackground);
    applyLobbySize();
    setupLogin();
    setupPanel();
    setupLobby();
}

frmClientMain::~frmClientMain() = default;

void frmClientMain::applyLobbySize() {
    setFixedSize(twipsToPixels(WidthTwips, HeightTwips));
}

QLabel* frmClientMain::addLabel(QWidget* parent, const QString& name, const QString& caption,
                                const QRect& at) {
    // Plain text keeps a caption containing "<" or "&" from being read as markup.
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(at);
    return label;
}

void frmClientMain::setupLogin() {
    m_animation = new TitleAnimation(this);
    m_animation->setGeometry(250, 4, 300, 90); // the frames' 10:3
    m_animation->hide();                       // until frames are loaded

    m_lblVersion = addLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Gloomveil"),
                            QRect(14, 8, 200, 18));
    m_lblTime = addLabel(this, QStringLiteral("lblTime"), QStringLiteral("Loading..."),
                         QRect(580, 8, 206, 18));
    m_lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("loginPanel"));
    panel->setGeometry(14, 100, 440, 124);

    QLabel* userCaption = addLabel(panel, QStringLiteral("lblUserName"),
                                   QStringLiteral("User Name"), QRect(14, 12, 90, 24));
    QLabel* passwordCaption = addLabel(panel, QStringLiteral("lblPassword"),
                                       QStringLiteral("Password"), QRect(14, 46, 90, 24));
    m_txtUsername = new QLineEdit(panel);
    m_txtUsername->setObjectName(QStringLiteral("txtUsername"));
    m_txtUsername->setGeometry(104, 10, 150, 26);
    m_txtPassword = new QLineEdit(panel);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setGeometry(104, 44, 150, 26);
    // The captions name the fields for screen readers.
    userCaption->setBuddy(m_txtUsername);
    passwordCaption->setBuddy(m_txtPassword);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    // Both fields share a length limit and an AllowedTextValidator, are watched by eventFilter,
    // and start with the same look they get after losing focus.
    for (QLineEdit* field : {m_txtUsername, m_txtPassword}) {
        field->setMaxLength(limits::NameLength);
        field->setValidator(new AllowedTextValidator(field));
        field->installEventFilter(this);
        UnhighlightField(field);
    }

    m_led = new StatusLamp(panel);
    m_led->setGeometry(264, 12, 22, 22);

    // Every lobby action has an Alt shortcut, shown in the button's tool tip
    // so that the captions stay as they are.
    const auto button = [this](QWidget* parent, const char* name, const char* caption,
                               const QRect& at, const char* keys,
                               void (frmClientMain::*clicked)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at);
        b->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        // The caption is trimmed, so "New User " gets the tool tip "New User (Alt+N)".
        b->setToolTip(QStringLiteral("%1 (%2)").arg(
            b->text().trimmed(), b->shortcut().toString(QKeySequence::NativeText)));
        connect(b, &QPushButton::clicked, this, clicked);
        return b;
    };
    m_cmdConnect = button(panel, "cmdConnect", "Connect", QRect(300, 8, 126, 30), "Alt+C",
                          &frmClientMain::connectClicked);
    m_cmdNewUser = button(panel, "cmdNewUser", "New User ", QRect(300, 44, 126, 30), "Alt+N",
                          &frmClientMain::newUserClicked);
    m_cmdDisconnect = button(panel, "cmdDisconnect", "Disconnect", QRect(300, 80, 126, 30), "Alt+D",
                             &frmClientMain::disconnectClicked);
    m_cmdQuit = button(panel, "cmdQuit", "Quit to Windows", QRect(104, 80, 150, 30), "Alt+Q",
                       &frmClientMain::quitClicked);
    // Disconnect starts disabled, as do the three game buttons below.
    m_cmdDisconnect->setEnabled(false);

    m_cmdStartGame = button(this, "cmdStartGame", "Start Game", QRect(470, 566, 100, 30), "Alt+S",
                            &frmClientMain::startGameClicked);
    m_cmdPlayerDetails =
        button(this, "cmdPlayerDetails", "Player Details", QRect(574, 566, 112, 30), "Alt+P",
               &frmClientMain::playerDetailsClicked);
    m_cmdWhatsNew = button(this, "cmdWhatsNew", "What's New", QRect(690, 566, 100, 30), "Alt+W",
                           &frmClientMain::whatsNewClicked);
    for (QPushButton* b : {m_cmdStartGame, m_cmdPlayerDetails, m_cmdWhatsNew})
        b->setEnabled(false);

    // This fixes the Tab order within the login panel: name, password, Connect, New User,
    // Disconnect, Quit.
    setTabOrder(m_txtUsername, m_txtPassword);
    setTabOrder(m_txtPassword, m_cmdConnect);
    setTabOrder(m_cmdConnect, m_cmdNewUser);
    setTabOrder(m_cmdNewUser, m_cmdDisconnect);
    setTabOrder(m_cmdDisconnect, m_cmdQuit);
}

void frmClientMain::setupPanel() {
    m_outline = new QFrame(this);
    m_outline->setObjectName(QStringLiteral("shpOutline_1"));
    m_outline->setProperty("controlName", QStringLiteral("shpOutline(1)"));
    // The outline is 4 pixels larger than the portrait on every side, so its 2-pixel border frames
    // the picture with a small gap.
    m_outline->setGeometry(466, 96, 328, 258);

    m_portrait = new PortraitPanel(this);
    m_portrait->setGeometry(470, 100, 320, 250);

    const char* const values[9] = {"lblClassDesc",  "lblRaceDesc",     "lblHealthDesc",
                                   "lblKillsDesc",  "lblRespawnsDesc", "lblGoldDesc",
                                   "lblPlayerMode", "lblTotalTime",    "lblNoOfTimesPLayed"};
    for (int i = 0; i < 9; ++i) {
        // The rows are 26 pixels apart from y 10; row 7, "Total Time Played:", sits at y 192.
        const int y = 10 + i * 26;
        QLabel* caption =
            addLabel(m_portrait, QStringLiteral("LabelShow(%1)").arg(i),
                     QString::fromLatin1(PanelCaptions[i]), QRect(CaptionLeft, y, 128, 22));
        caption->setProperty("class", QStringLiteral("caption"));
        m_labelShow.append(caption);
        QLabel* value = addLabel(m_portrait, QString::fromLatin1(values[i]), QString(),
                                 QRect(ValueLeft, y, 80, 22));
        value->setProperty("class", QStringLiteral("value"));
    }
    // The longest caption, "Total Time Played:", leaves room for the value
    // and its unit on the same line: the value ends where "(mins)" starts.
    QLabel* total = panelLabel(QStringLiteral("lblTotalTime"));
    // The value is narrowed to 40 pixels and right-aligned, so it ends at 276; "(mins)" starts at
    // 278 on the same row.
    total->setGeometry(ValueLeft, 10 + 7 * 26, 40, 22);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addLabel(m_portrait, QStringLiteral("lblMins"), QStringLiteral("(mins)"),
             QRect(ValueLeft + 42, 10 + 7 * 26, 40, 22))
        ->setProperty("class", QStringLiteral("stat"));

    m_lblPlayerName = addLabel(this, QStringLiteral("lblPlayerName"), QStringLiteral("PLAYER NAME"),
                               QRect(470, 358, 220, 30));
    addLabel(this, QStringLiteral("lblLevel"), QStringLiteral("Level:"), QRect(690, 366, 46, 20))
        ->setProperty("class", QStringLiteral("caption"));
    addLabel(this, QStringLiteral("lblLevelDesc"), QString(), QRect(738, 350, 52, 46));

    const char* const stats[6] = {"lblStatStrength", "lblStatDexterity", "lblStatConstitution",
                                  "lblStatCharm",    "lblStatWisdom",    "lblStatIntelligence"};
    for (int i = 0; i < 6; ++i) {
        // The stats form two rows of three in columns 108 pixels apart; for example, i = 4 puts
        // "Charm" at x 578, y 416, with its value 76 pixels to the right.
        const int x = 470 + (i % 3) * 108;
        const int y = 396 + (i / 3) * 20;
        QLabel* caption = addLabel(this, QStringLiteral("LabelShow(%1)").arg(9 + i),
                                   QString::fromLatin1(PanelCaptions[9 + i]), QRect(x, y, 76, 18));
        caption->setProperty("class", QStringLiteral("stat"));
        m_labelShow.append(caption);
        addLabel(this, QString::fromLatin1(stats[i]), QString(), QRect(x + 76, y, 30, 18))
            ->setProperty("class", QStringLiteral("value"));
    }

    // The whole panel is hidden until a login reveals it.
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (w == m_portrait || w == m_outline || name.startsWith(QLatin1String("LabelShow")) ||
            name.startsWith(QLatin1String("lblStat")) || name == QLatin1String("lblPlayerName") ||
            name == QLatin1String("lblLevel") || name == QLatin1String("lblLevelDesc") ||
            name == QLatin1String("lblMins") || (w->parent() == m_portrait))
            w->setVisible(false);
    }
}

void frmClientMain::setupLobby() {
    m_lstInfo = new QListWidget(this);
    m_lstInfo->setObjectName(QStringLiteral("lstInfo"));
    m_lstInfo->setAccessibleName(QStringLiteral("Server messages"));
    m_lstInfo->setGeometry(470, 440, 320, 118);
    m_lstInfo->setFocusPolicy(Qt::NoFocus);
    // One line per message: with uniform rows, showing the newest line does
    // not measure all 500 again.
    m_lstInfo->setUniformItemSizes(true);
    // The list is filled from the current lines first and then kept in step by the three signals
    // below.
    showInfoLines();
    connect(&m_services.infoList, &InformationList::lineAdded, this,
            [this](const QString& text, bool selected) {
                // A new line goes at the end of the list; a selected line also becomes the current
                // row and is scrolled into view.
                auto* item = new QListWidgetItem(text, m_lstInfo);
                if (selected) {
                    m_lstInfo->setCurrentItem(item);
                    m_lstInfo->scrollToItem(item);
                }
            });
    // takeItem hands the row over to the caller, so it is deleted here. Using the list as the
    // context object ends the connection when the list is destroyed.
    connect(&m_services.infoList, &InformationList::oldestDropped, m_lstInfo,
            [this] { delete m_lstInfo->takeItem(0); });
    connect(&m_services.infoList, &InformationList::cleared, m_lstInfo, &QListWidget::clear);
}

void frmClientMain::showInfoLines() {
    m_lstInfo->clear();
    m_lstInfo->addItems(m_services.infoList.lines());
    // A negative selected row means no line is selected, and the current row is left unset.
    if (m_services.infoList.selectedRow() >= 0)
        m_lstInfo->setCurrentRow(static_cast<int>(m_services.infoList.selectedRow()));
}

QLabel* frmClientMain::panelLabel(const QString& name) const {
    return findChild<QLabel*>(name);
}

void frmClientMain::setBackgroundPicture(const QString& path) {
    m_backgroundPath = path;
    // Dropping the cached picture makes the next paint reload and rescale it; an empty path turns
    // the background off.
    m_background = QPixmap();
    update();
}

void frmClientMain::paintEvent(QPaintEvent* event) {
    // The styled background is painted first and the picture is drawn over it.
    QWidget::paintEvent(event);
    if (m_backgroundPath.isEmpty())
        return;
    // Scaled once per size: the title animation repaints this ground often.
    if (m_background.size() != size()) {
        const QPixmap picture(m_backgroundPath);
        // A path that does not load is cleared, so later paints stop trying it and show only the
        // styled background.
        if (picture.isNull()) {
            m_backgroundPath.clear();
            return;
        }
        // The picture is stretched to the full window without keeping its proportions.
        m_background = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void frmClientMain::GotFocus(QWidget* field) {
    QPalette palette = field->palette();
    // The field's Base colour is set to the highlight colour; LostFocus restores the normal look
    // through UnhighlightField.
    palette.setColor(QPalette::Base, colorFromBgr(0xFFC0C0));
    field->setPalette(palette);
}

void frmClientMain::LostFocus(QWidget* field) {
    UnhighlightField(field);
}

bool frmClientMain::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && (field == m_txtUsername || field == m_txtPassword)) {
        switch (event->type()) {
        case QEvent::FocusIn:
            GotFocus(field);
            // Focusing the password field empties it, so the password is typed afresh each time;
            // on losing focus it is replaced by upperSingleByte of its text.
            if (field == m_txtPassword)
                m_txtPassword->clear();
            break;
        case QEvent::FocusOut:
            LostFocus(field);
            if (field == m_txtPassword)
                m_txtPassword->setText(upperSingleByte(m_txtPassword->text()));
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter in the name field moves focus to the password field. In the password field it
            // clicks Connect only while Connect is enabled. The key is consumed in both cases and
            // never reaches the field.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (field == m_txtUsername)
                    m_txtPassword->setFocus(Qt::TabFocusReason);
                else if (m_cmdConnect->isEnabled())
                    m_cmdConnect->click();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmClientMain::closeEvent(QCloseEvent* event) {
    // Closing is the session's decision (it may ask first); the program's
    // end closes everything.
    event->ignore();
    emit closeRequested();
}

void frmClientMain::setShown(const QList<QWidget*>& widgets, bool visible) {
    for (QWidget* w : widgets) {
        // A name that panelLabel did not find arrives as null and is skipped, but events are still
        // pumped once for it, so each shown or hidden widget appears on screen one at a time.
        if (w)
            w->setVisible(visible);
        pumpEvents();
    }
}

void frmClientMain::pause() {
    // Each pause lasts 500 ms and is skipped once AbortPanelReveal is true.
    if (!m_services.state.AbortPanelReveal)
        m_services.motion.animationPause(500);
}

void frmClientMain::tick() {
    // The drop sound plays only when the reveal has not been aborted and a sound callback is set.
    if (!m_services.state.AbortPanelReveal && m_services.playSound)
        m_services.playSound(QStringLiteral("drop.wav"));
}

void frmClientMain::ShowControls(bool visible) {
    SessionState& state = m_services.state;
    const auto labels = [this](std::initializer_list<const char*> names) {
        QList<QWidget*> widgets;
        for (const char* name : names)
            widgets.append(panelLabel(QString::fromLatin1(name)));
        return widgets;
    };
    const auto labelShow = [this](int from, int to) {
        QList<QWidget*> widgets;
        for (int i = from; i <= to; ++i)
            widgets.append(m_labelShow.at(i));
        return widgets;
    };

    // The flag is cleared first, so an abort left over from an earlier reveal does not skip this
    // one. The opening sound at the next line plays regardless of the flag.
    state.AbortPanelReveal = false;
    if (m_services.playSound)
        m_services.playSound(QStringLiteral("drop.wav"));
    setShown({m_outline}, visible);
    pause();
    tick();
    setShown({m_lblPlayerName}, visible);
    pause();
    tick();
    // When showing, the portrait appears early so the captions inside it have a visible parent.
    // When hiding, it goes after the player-mode values, and the final setShown repeats the
    // requested state.
    if (visible)
        setShown({m_portrait}, true);
    setShown(labelShow(0, 5), visible);
    tick();
    pause();
    setShown(labels({"lblClassDesc", "lblRaceDesc", "lblHealthDesc", "lblKillsDesc",
                     "lblRespawnsDesc", "lblGoldDesc", "lblLevel", "lblLevelDesc"}),
             visible);
    setShown(labelShow(6, 8), visible);
    tick();
    pause();
    setShown(labels({"lblPlayerMode", "lblTotalTime", "lblNoOfTimesPLayed", "lblMins"}), visible);
    if (!visible)
        setShown({m_portrait}, false);
    setShown(labelShow(9, 14), visible);
    tick();
    pause();
    setShown(labels({"lblStatStrength", "lblStatDexterity", "lblStatConstitution", "lblStatCharm",
                     "lblStatWisdom", "lblStatIntelligence"}),
             visible);
    setShown({m_portrait}, visible);
    // The chat window call and the closing sound happen only for a reveal that was not aborted.
    if (!state.AbortPanelReveal) {
        if (m_services.showChatWindow)
            m_services.showChatWindow(visible);
        if (m_services.playSound)
            m_services.playSound(QStringLiteral("drop.wav"));
    }
    // The flag is cleared again, so the next reveal starts with its pauses.
    state.AbortPanelReveal = false;
}

} // namespace gloomveil
