/*
 * Builds the game screen window and forwards its interfaces to the parts that own the controls.
 * The constructor makes the vitals, chat line and tab parts first, then the frame controls, the
 * map, the list columns and the talk pages, and wires their signals to the window's own signals
 * and slots. That order matters: the target selection needs the outline and name label from the
 * frame controls, and the carried, trade and talk pages are placed on the tab area's pages. Most
 * interface calls (GameFrame, MapMovement, PeopleSelection, SpellCharge, GameScreen,
 * GameScreenChat) go straight to the part that owns the controls, or to the services' spell
 * charge. Clicks, window activation and an event filter return the keyboard to the map. A 100 ms
 * timer cycles the selection outlines' colours until stopTimers.
 */
#include "frmGame.h"

#include "CarriedPages.h"
#include "ChatCounters.h"
#include "ChatLinePart.h"
#include "ClientCore.h"
#include "ConversationPage.h"
#include "DescriptionBox.h"
#include "EventPump.h"
#include "GameShortcuts.h"
#include "GameStyle.h"
#include "GameTabs.h"
#include "InformationPanel.h"
#include "ItemPages.h"
#include "JournalPage.h"
#include "ListPictures.h"
#include "MapPart.h"
#include "OutlineColour.h"
#include "PeopleColumn.h"
#include "RoomItemsColumn.h"
#include "ScreenColours.h"
#include "SelectionOutline.h"
#include "SessionState.h"
#include "SlotPicture.h"
#include "SpellPanel.h"
#include "TargetSelection.h"
#include "TradePage.h"
#include "VitalsPanel.h"
#include "WidgetPlacement.h"
#include "WorldState.h"
#include "frmClientMain.h"
#include "frmDataWarehouse.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextCursor>

namespace gloomveil {

namespace {

// Interval of the outline colour cycle in milliseconds: ten colour steps a second.
constexpr int OutlineMs = 100;
// The map's top-left corner in twips. MapTopTwips is also the height the options panel slides back
// to when it closes.
constexpr int MapLeftTwips = 240;
constexpr int MapTopTwips = 240;

// One sheet for the whole window: the shared button and field rules come first, then this screen's
// rules, whose @ names go through style::themed. Widgets pick a rule variant by setting their
// "role" or "bar" property, or by their object name.
QString gameStyle() {
    return style::buttonRules() + style::fieldRules() +
           style::themed(QStringLiteral(
               "QLabel { color: @text; font-size: 8pt; background: transparent; }"
               "QLabel[role=\"caption\"] { color: @caption; }"
               "QLabel[role=\"value\"] { color: @bright; font-weight: bold; }"
               "QLabel[role=\"clock\"] { color: @title; font-family: serif; font-size: 10pt;"
               " font-weight: bold; }"
               "QLabel[role=\"counter\"] { color: @bright; font-size: 7pt; font-weight: bold; }"
               "QLabel#lblMyName { color: @title; font-family: serif; font-size: 10pt;"
               " font-weight: bold; }"
               "QLabel#MyLevel { color: @bright; font-weight: bold; }"
               "QLabel#pctMe { background: @well; border: 1px solid @edge; }"
               "QFrame[role=\"outline\"] { background: transparent; border: 2px solid @gold; }"
               "QProgressBar { background: @well; border: 1px solid @edge; border-radius: 2px;"
               " color: @bright; font-size: 7pt; font-weight: bold; text-align: center; }"
               "QProgressBar[bar=\"health\"]::chunk { background: @healthBar; }"
               "QProgressBar[bar=\"mana\"]::chunk { background: @manaBar; }"
               "QProgressBar[bar=\"stamina\"]::chunk { background: @staminaBar; }"
               "QProgressBar[bar=\"experience\"]::chunk { background: @experienceBar; }"
               "QProgressBar[bar=\"power\"]::chunk { background: @powerBar; }"
               "QPushButton { font-size: 8pt; padding: 0px 2px; }"
               "QPushButton[role=\"small\"] { font-size: 7pt; padding: 0px; }"
               "QPushButton[role=\"chatButton\"] { color: @bright; border: 1px solid @edge; }"
               "QStackedWidget > QWidget { background: @well; }"
               // The messages' ground: the dark of the page behind them.
               "QWidget#fraMessageContainer { background: @well; }"
               "QTextEdit { background: @veil; color: @text; border: 1px solid @edge;"
               " selection-background-color: @selection; }"
               "QWidget#pctOptions, QWidget#pctDisplay\\(0\\) { background: @panel;"
               " border: 1px solid @edgeBright; }"
               "QRadioButton { color: @text; font-size: 8pt; }"
               "QLineEdit { background: @field; color: @bright; border: 1px solid @edge;"
               " padding: 1px 4px; selection-background-color: @selection; }"
               "QLineEdit:focus { border: 1px solid @gold; }"));
}

// Every button is made with NoFocus, so a click never takes the keyboard from the map or window
// and the arrow keys keep reaching it. The position and size are in twips.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& accessible, int left, int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    button->setFocusPolicy(Qt::NoFocus);
    placeTwips(button, left, top, width, height);
    return button;
}

} // namespace

frmGame::frmGame(Services services, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_services(std::move(services)) {
    setObjectName(QStringLiteral("frmGame"));
    setWindowTitle(QStringLiteral("Gloomveil"));
    setAccessibleName(QStringLiteral("Gloomveil - in the dungeon"));
    // Without NORES the game screen owns its area of the screen, as the lobby.
    if (!m_services.noRes)
        setWindowFlag(Qt::FramelessWindowHint, true);
    // Fixed size from the twips constants (12020 by 9405), so the player cannot resize the screen.
    setFixedSize(twipsToPixels(WidthTwips, HeightTwips));
    // StrongFocus lets the window itself hold the keyboard when there is no map (see focusMap).
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(gameStyle());

    // The vitals' clock lambda holds this reference and reads GameClockOffsetMinutes on each call,
    // so the core's state must outlive the vitals panel.
    SessionState& state = m_services.core.state();
    m_tabs = new GameTabs(*this, m_services.libraryFolder);
    m_vitals = new VitalsPanel(
        *this, VitalsPanel::Services{[&state] { return int{state.GameClockOffsetMinutes}; },
                                     m_services.resourcePicture});
    m_chatLine = new ChatLinePart(*this, m_services.motion);
    // Must come before the list parts: TargetSelection is built from m_myOutline and m_lblMyName,
    // which are made here.
    createFrameControls();

    // The parts of the map, the people, the room's items and the carried
    // pages are created here: m_map, m_people, m_roomItems, m_carried.
    ClientCore& core = m_services.core;
    // The window itself fills three of MapPart's needs, through the interfaces it implements.
    m_map =
        new MapPart(MapPart::Needs{m_services.world, core.state(), core.sender(), core.inbound(),
                                   m_services.imageStore.imgMapPics, m_services.motion, *this,
                                   *this, *this, m_services.hideChat, m_services.noRes},
                    this);
    placeTwips(m_map, MapLeftTwips, MapTopTwips, MapPart::WidthTwips, MapPart::HeightTwips);
    // The list parts need m_tabs' pages 1 to 3 and TradeTab. The talk pages then fill pages 4 and
    // 5.
    createListParts();
    createTalkPages();

    connect(m_tabs, &GameTabs::tabButtonClicked, this, &frmGame::pressTabButton);
    connect(m_chatLine, &ChatLinePart::lineEntered, this, &frmGame::roomLineEntered);
    connect(m_chatLine, &ChatLinePart::modeChosen, this, &frmGame::modeChosen);
    connect(m_chatLine, &ChatLinePart::chatButtonClicked, this, &frmGame::chatButtonClicked);
    connect(m_chatLine, &ChatLinePart::closeOptionsClicked, this, &frmGame::onCloseOptions);
    connect(m_vitals, &VitalsPanel::manaReport, this, &frmGame::manaReport);
    // The counters report one index k at a time, so only that counter is redrawn. The loop below
    // draws the values already held, since changed fires only on later changes.
    connect(&m_services.counters, &ChatCounters::changed, this,
            [this](int k) { m_chatLine->showCounter(k, m_services.counters.value(k)); });
    for (int k = 0; k < ChatLinePart::Counters; ++k)
        m_chatLine->showCounter(k, m_services.counters.value(k));

    if (m_map)
        m_map->ReadMap();
    // The options panel waits out of sight until it is asked for.
    m_chatLine->hideOptionsPanel();
    m_vitals->drawClock();
    // Runs after createFrameControls, because the player's picture is scaled to m_pctMe's size,
    // which placeTwips has already set.
    loadPictures();
    // Copies the six statistics' text from the lobby's labels of the same names. A name the lobby
    // has no label for leaves that label as it was.
    for (int k = 0; k < 6; ++k) {
        const QString name = QString::fromLatin1(VitalsPanel::StatNames[k]);
        if (const QLabel* source = m_services.lobby.panelLabel(name))
            m_vitals->statLabel(k)->setText(source->text());
    }

    // A click on the room text or the messages gives the keyboard back to
    // the map, as a click on the window, a label or a bar does.
    m_rtb2->viewport()->installEventFilter(this);
    // On the player's picture, a left press selects the player (see eventFilter) instead of only
    // giving the focus back.
    m_pctMe->installEventFilter(this);
    // The message log can be null when it could not be created (see tellarineError); then it gets
    // no filter.
    if (QWidget* log = m_tabs->Tellarine1())
        log->installEventFilter(this);

    // The three actions are: keyboard to the map, step the carried page's selection by delta, and
    // press the player's own picture. The null checks keep a key from reaching a part that does
    // not exist.
    assignGameShortcuts(*this, GameKeyActions{[this] { focusMap(); },
                                              [this](int delta) {
                                                  if (m_carried)
                                                      m_carried->stepSelection(delta);
                                              },
                                              [this] {
                                                  if (m_targets)
                                                      m_targets->pressOwnPicture();
                                              }});

    // Started with the window. It runs until stopTimers, even while no outline is visible.
    m_outlineTimer.setInterval(OutlineMs);
    connect(&m_outlineTimer, &QTimer::timeout, this, &frmGame::cycleOutlineColours);
    m_outlineTimer.start();
}

// The child widgets are deleted by Qt through their parent, and the timer is a member, so nothing
// is freed by hand.
frmGame::~frmGame() = default;

void frmGame::createFrameControls() {
    QLabel* levelCaption = makeLabel(QString(), QStringLiteral("Level"), this);
    levelCaption->setProperty("role", QStringLiteral("caption"));
    levelCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Positions are in twips. The caption ends at 2865+660=3525, the level value runs from 3585 to
    // 3915, and the stats button starts at 3945.
    placeTwips(levelCaption, 2865, 1920, 660, 220);
    // Quit, Options and Help share the row at 8700, each 780 wide with a 45-twip gap:
    // 240+780+45=1065, and 1065+780+45=1890.
    m_cmdQuit = makeButton(this, QStringLiteral("cmdQuit"), QStringLiteral("Quit"),
                           QStringLiteral("Back to the lobby"), 240, 8700, 780, 500);
    m_cmdOptions = makeButton(this, QStringLiteral("cmdOptions"), QStringLiteral("Options"),
                              QStringLiteral("Options"), 1065, 8700, 780, 500);
    m_cmdHelp = makeButton(this, QStringLiteral("cmdHelp"), QStringLiteral("Help"),
                           QStringLiteral("Help"), 1890, 8700, 780, 500);
    m_cmdRecording =
        makeButton(this, QStringLiteral("cmdRecording"), QStringLiteral("Start Recording"),
                   QStringLiteral("Record the moves"), 240, 8260, 1190, 300);
    m_cmdPlayback =
        makeButton(this, QStringLiteral("cmdPlayback"), QStringLiteral("Start Playback"),
                   QStringLiteral("Play the moves back"), 1480, 8260, 1190, 300);
    // All five buttons take the "small" rule of the style sheet.
    for (QPushButton* button : {m_cmdQuit, m_cmdOptions, m_cmdHelp, m_cmdRecording, m_cmdPlayback})
        button->setProperty("role", QStringLiteral("small"));
    // The recorder is a tool for testing the server, shown only with NORES.
    m_cmdRecording->setVisible(m_services.noRes);
    m_cmdPlayback->setVisible(m_services.noRes);
    // Quit only reports to the owner. Help here only gives the keyboard back.
    connect(m_cmdQuit, &QPushButton::clicked, this, &frmGame::quitClicked);
    connect(m_cmdHelp, &QPushButton::clicked, this, &frmGame::ResetFocus);

    m_pctMe = makeLabel(QStringLiteral("pctMe"), QString(), this);
    m_pctMe->setAccessibleName(QStringLiteral("You"));
    m_pctMe->setAlignment(Qt::AlignCenter);
    // The picture is 1400 twips square. Its outline below is 30 twips larger on each side:
    // 2835,210 and 1460 square.
    placeTwips(m_pctMe, 2865, 240, 1400, 1400);
    m_myOutline = new SelectionOutline(this);
    m_myOutline->setObjectName(QStringLiteral("shpSelected(6)"));
    placeTwips(m_myOutline, 2835, 210, 1460, 1460);
    // Hidden until the target selection shows it around the player's own picture.
    m_myOutline->hide();
    // Over the map, where a dead player's eyes are.
    m_cmdRespawn = makeButton(this, QStringLiteral("cmdRespawn"), QStringLiteral("Re-spawn"),
                              QStringLiteral("Come back to life"), 690, 1830, 1530, 450);
    m_cmdRespawn->setProperty("role", QStringLiteral("respawn"));
    m_cmdRespawn->hide();
    connect(m_cmdRespawn, &QPushButton::clicked, this, &frmGame::respawnClicked);
    m_lblMyName = makeLabel(QStringLiteral("lblMyName"), QString(), this);
    m_lblMyName->setAccessibleName(QStringLiteral("Your name"));
    m_lblMyName->setAlignment(Qt::AlignCenter);
    // The name label sits under the picture, which ends at 240+1400=1640.
    placeTwips(m_lblMyName, 2865, 1660, 1400, 260);
    m_myLevel = makeLabel(QStringLiteral("MyLevel"), QString(), this);
    m_myLevel->setAccessibleName(QStringLiteral("Your level"));
    m_myLevel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeTwips(m_myLevel, 3585, 1920, 330, 220);
    // Beside the level: the points a level brings are spent here. Disabled
    // until a level-up, whatever points an earlier visit left.
    m_cmdStats = makeButton(this, QStringLiteral("cmdStats"), QStringLiteral("+"),
                            QStringLiteral("Spend stat points"), 3945, 1905, 320, 250);
    m_cmdStats->setProperty("role", QStringLiteral("small"));
    m_cmdStats->setEnabled(false);

    // The room text box and the information panel share one rectangle (4300,240,4000,1900).
    // show/hideInformationPanel switch between them.
    m_rtb2 = new DescriptionBox(this);
    m_rtb2->setObjectName(QStringLiteral("rtb2"));
    // The server's pure blue (room chat) would not read on the dark box.
    m_rtb2->setReadableGround(style::colour(style::Colour::Veil));
    m_rtb2->setAccessibleName(QStringLiteral("Room description"));
    // NoFocus keeps the keyboard on the map. A click on it comes back through the viewport's
    // filter.
    m_rtb2->setFocusPolicy(Qt::NoFocus);
    placeTwips(m_rtb2, 4300, 240, 4000, 1900);

    m_pctDisplay = new InformationPanel(this);
    placeTwips(m_pctDisplay, 4300, 240, 4000, 1900);
    m_pctDisplay->hide();
    // Any click on the panel closes it and brings back the chat line and room text box.
    connect(m_pctDisplay, &InformationPanel::clicked, this, &frmGame::hideInformationPanel);
}

void frmGame::createListParts() {
    GameLists& lists = m_services.world.Lists;
    const frmDataWarehouse& store = m_services.imageStore;
    // One set of item, small and miscellaneous picture lists serves both columns and the carried
    // pages.
    const ListPictures pictures{store.imgItems, store.imgSmall, store.imgMisc};
    m_roomItems = new RoomItemsColumn(lists, pictures, *this, this);
    placeTwips(m_roomItems, RoomItemsColumn::LeftTwips, RoomItemsColumn::TopTwips,
               RoomItemsColumn::WidthTwips, RoomItemsColumn::HeightTwips);
    m_people = new PeopleColumn(lists, pictures, *this, this);
    placeTwips(m_people, PeopleColumn::LeftTwips, PeopleColumn::TopTwips, PeopleColumn::WidthTwips,
               PeopleColumn::HeightTwips);
    // Made after both m_people and m_myOutline, which it is given by reference.
    m_targets = new TargetSelection(lists, *m_people, *m_myOutline, *m_lblMyName, *this, this);
    // Presses and double clicks in the people column are decided by the target selection, not by
    // the column.
    connect(m_people, &PeopleColumn::personPressed, m_targets, &TargetSelection::pressPerson);
    connect(m_people, &PeopleColumn::personDoubleClicked, m_targets,
            &TargetSelection::doubleClickPerson);
    connect(m_targets, &TargetSelection::quickAttack, this, &frmGame::quickAttackAsked);
    connect(m_people->cmdAttack(), &QPushButton::clicked, this, &frmGame::attackPressed);
    // The carried pages are made on the tab area's pages 1 to 3 (pageOnTab).
    m_carried =
        new CarriedPages(lists, pictures, *this, this, {m_tabs->page(1), m_tabs->page(2), m_tabs->page(3)});
    // Tabs 1 to 3 are dereferenced through pageOnTab with no check, so each of them must map to a
    // carried page. Each page is moved to its tab's corner and shown, since it was made on that
    // tab's page.
    for (int tab = 1; tab <= 3; ++tab) {
        QWidget* widget = m_carried->page(*CarriedPages::pageOnTab(tab));
        widget->move(0, 0);
        widget->show();
    }
    // Right of the spell slots, above their paging buttons.
    m_spellPanel = new SpellPanel(m_carried->page(CarriedPage::Spells));
    placeTwips(m_spellPanel, 3850, 240, SpellPanel::WidthTwips, SpellPanel::HeightTwips);
    connect(m_spellPanel->pctSpellSelected(), &SlotPicture::clicked, this, &frmGame::ResetFocus);
    m_trade = new TradePage(*m_tabs->page(TradeTab));
}

void frmGame::createTalkPages() {
    // The size is read once, here. The journal and conversation pages do not follow a later change
    // of the tab area's size.
    const QSize area = m_tabs->ssGameTab()->size();
    // Made on their pages: a styled page moved there is restyled whole.
    const auto fill = [area](QWidget* child) {
        child->setGeometry(QRect(QPoint(0, 0), area));
        child->show();
    };
    m_journal = new JournalPage(m_tabs->page(4));
    fill(m_journal);
    m_conversation = new ConversationPage(m_tabs->page(5));
    fill(m_conversation);
}

// With no "burnt" path, m_burnt stays null and paintEvent draws only the ground colour. A picture
// number of 0 or less leaves the player's picture empty.
void frmGame::loadPictures() {
    const QString burnt = m_services.resourcePicture(QStringLiteral("burnt"));
    if (!burnt.isEmpty())
        m_burnt = QPixmap(burnt);
    const std::int16_t picture = m_services.core.state().PlayerPictureNumber;
    if (picture > 0)
        m_pctMe->setPixmap(m_services.imageStore.imgSmall.picture(picture).scaled(
            m_pctMe->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString frmGame::tellarineError() const {
    return m_tabs->tellarineError();
}

// Stops the outline cycle and the three timers of the vitals panel.
void frmGame::stopTimers() {
    m_outlineTimer.stop();
    m_vitals->tmrManaRecharge().stop();
    m_vitals->tmrStamina().stop();
    m_vitals->tmrTimeframe().stop();
}

// ---- GameFrame

void frmGame::DisplayScrollMessage(const QString& sMessage, std::uint32_t lColour) {
    m_tabs->addMessage(sMessage, lColour);
}

// hideChat is a std::function that may be empty, so it is checked before the call. While a shop is
// open the focus is left where it is.
void frmGame::ResetFocus() {
    if (m_services.hideChat)
        m_services.hideChat();
    // The open shop keeps the keyboard.
    if (!m_services.core.state().ShopOpen)
        focusMap();
}

QString frmGame::goldLabel() const {
    return m_vitals->lblGold()->text();
}

void frmGame::setGoldLabel(const QString& gold) {
    m_vitals->lblGold()->setText(gold);
}

// Shows the chat line and room box again, in case showInformationPanel hid them, then adds the
// description in the room description colour.
void frmGame::showRoomDescription(const QString& description) {
    m_chatLine->txtMessage()->show();
    m_rtb2->show();
    m_rtb2->AddInfo(QLatin1Char('\r') + description, screen_colour::RoomDescription);
}

int frmGame::currentTab() const {
    return m_tabs->currentTab();
}

void frmGame::selectTab(int tab) {
    m_tabs->selectTab(tab);
}

// When the panel is already hidden nothing changes, so the chat line and box are not touched.
void frmGame::hideInformationPanel() {
    if (m_pctDisplay->isHidden())
        return;
    m_pctDisplay->hide();
    m_chatLine->txtMessage()->show();
    m_rtb2->show();
}

void frmGame::showInformationPanel() {
    m_pctDisplay->show();
    // Raised above the room text box, which shares its rectangle.
    m_pctDisplay->raise();
    m_chatLine->txtMessage()->hide();
    m_rtb2->hide();
}

void frmGame::setHelpEnabled(bool enabled) {
    m_cmdHelp->setEnabled(enabled);
}

void frmGame::ResetOtherTabs() {
    m_rtb2->show();
    m_carried->dropSelection(CarriedPage::Weapons);
    m_carried->dropSelection(CarriedPage::Backpack);
    // A running timed spell keeps its spell selected until it ends.
    if (!m_services.spells.timedSpellRunning() && m_carried->dropSelection(CarriedPage::Spells)) {
        m_spellPanel->emptyBar();
        m_spellPanel->setSelectedBoxVisible(false);
        m_spellPanel->ledSpell()->setState(SpellLamp::State::Off);
    }
    // The cast is aborted in every case, even while a timed spell keeps its selection.
    m_services.spells.abortCast();
    // Indices 0, 1 and 2 are the weapons, spells and backpack pages, the same mapping
    // EnableItemButtons uses.
    for (int i = 0; i < 3; ++i) {
        m_carried->cmdDrop(i)->setEnabled(false);
        m_carried->cmdInformation(i)->setEnabled(false);
        m_carried->cmdTrade(i)->setEnabled(false);
    }
    for (QPushButton* button : {m_carried->cmdEquip(), m_carried->cmdPractice(),
                                m_carried->cmdThrow(), m_carried->cmdUse()})
        button->setEnabled(false);
    // Shown again only by EnableItemButtons, for a slot on the spells page.
    m_people->cmdSpellCast()->hide();
}

void frmGame::EnableItemButtons(int slot) {
    const std::optional<CarriedPage> page =
        itemPageOfSlot(m_services.world.Lists, currentTab(), slot);
    // A slot that itemPageOfSlot cannot place on a carried page enables nothing.
    if (!page || !m_carried)
        return;
    // Example: a slot on the spells page gives i=1. Drop, information and trade of index 1 are
    // enabled, then practice, spells up and down, and the people column's cast button.
    const int i = *page == CarriedPage::Weapons ? 0 : *page == CarriedPage::Spells ? 1 : 2;
    m_carried->cmdDrop(i)->setEnabled(true);
    m_carried->cmdInformation(i)->setEnabled(true);
    m_carried->cmdTrade(i)->setEnabled(true);
    switch (*page) {
    case CarriedPage::Weapons:
        m_carried->cmdEquip()->setEnabled(true);
        break;
    case CarriedPage::Spells:
        m_carried->cmdPractice()->setEnabled(true);
        m_carried->cmdSpellsDown()->setEnabled(true);
        m_carried->cmdSpellsUp()->setEnabled(true);
        if (m_people)
            m_people->cmdSpellCast()->show();
        break;
    case CarriedPage::Backpack:
        m_carried->cmdUse()->setEnabled(true);
        m_carried->cmdThrow()->setEnabled(true);
        break;
    }
}

// Order: the selections are dropped before the new page comes to the front, and the movement
// buttons are set last.
void frmGame::pressTabButton(int tab) {
    ResetOtherTabs();
    selectTab(tab);
    SetButtons();
}

void frmGame::onCloseOptions() {
    if (m_services.playSound)
        m_services.playSound(QStringLiteral("PushAsideObject.wav"));
    // The options panel slides back to the map's top, MapTopTwips.
    m_chatLine->slideOptionsClosed(MapTopTwips);
    ResetFocus();
}

// ---- MapMovement

void frmGame::SetButtons() {
    if (m_map)
        m_map->SetButtons();
}

void frmGame::LockGameControls() {
    if (m_map)
        m_map->LockGameControls();
}

void frmGame::pressWhereAmI() {
    if (m_map)
        m_map->pressWhereAmI();
}

void frmGame::focusMap() {
    // Without the map the window itself keeps the keyboard, so the keys
    // still reach it.
    if (m_map)
        m_map->focusMap();
    else
        setFocus(Qt::OtherFocusReason);
}

// ---- PeopleSelection

void frmGame::hideSelectionOutline() {
    m_targets->hideSelectionOutline();
}

void frmGame::hideTargetButtons() {
    m_targets->hideTargetButtons();
}

void frmGame::clearPersonSelection() {
    m_targets->clearPersonSelection();
}

// ---- SpellCharge

void frmGame::ResetSpellCharge() {
    m_services.spells.ResetSpellCharge();
}

void frmGame::chargeSelectedSpell() {
    m_services.spells.chargeSelectedSpell();
}

bool frmGame::timedSpellRunning() const {
    return m_services.spells.timedSpellRunning();
}

void frmGame::abortCast() {
    m_services.spells.abortCast();
}

void frmGame::redrawPeople() {
    if (m_people)
        m_people->DisplayUsers(QString());
}

// Covers the player's own outline and each of the people column's SlotCount outlines.
void frmGame::cycleOutlineColours() {
    // Only a visible outline changes: an idle screen repaints nothing.
    const auto step = [](SelectionOutline* outline) {
        if (outline->isVisible())
            outline->setColour(nextOutlineColour(outline->colour()));
    };
    step(m_myOutline);
    if (m_people) {
        for (int k = 0; k < PeopleColumn::SlotCount; ++k)
            step(m_people->shpSelected(k));
    }
}

// ---- GameScreen

QRect frmGame::frame() const {
    return frameGeometry();
}

// The first caller gets true and holds the quit button until unlockQuit. While it is held, every
// other caller gets false.
bool frmGame::lockQuit() {
    if (!m_cmdQuit->isEnabled())
        return false;
    m_cmdQuit->setEnabled(false);
    return true;
}

void frmGame::unlockQuit() {
    m_cmdQuit->setEnabled(true);
}

void frmGame::unload() {
    // Only reports the request. The owner removes the screen.
    emit unloadRequested();
}

// ---- GameScreenChat

void frmGame::flashChatButton() {
    m_chatLine->flashClanButton();
}

void frmGame::addGameText(const QString& text, std::uint32_t colour) {
    // The colour is cast to a signed 32-bit value with the same bits. SetText, ReadSourceText and
    // PaintColours then run in that order.
    m_rtb2->SetText(text, static_cast<std::int32_t>(colour), false);
    m_rtb2->ReadSourceText();
    m_rtb2->PaintColours();
    // The newest line is the one the player wants to read.
    m_rtb2->moveCursor(QTextCursor::End);
    // The scroll bar is set to its maximum as well as the cursor moved, so the view ends at the
    // last line.
    m_rtb2->verticalScrollBar()->setValue(m_rtb2->verticalScrollBar()->maximum());
}

void frmGame::addScrollMessage(const QString& text, std::uint32_t colour) {
    DisplayScrollMessage(text, colour);
}

// ---- events

bool frmGame::event(QEvent* event) {
    // The map keeps the keyboard: whenever the window comes back to the
    // front, the arrow keys reach it again.
    if (event->type() == QEvent::WindowActivate)
        focusMap();
    return QWidget::event(event);
}

bool frmGame::eventFilter(QObject* watched, QEvent* event) {
    // A left press on the player's picture is consumed, so it never reaches mousePressEvent, and
    // the target selection decides the focus.
    if (watched == m_pctMe) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_targets->pressOwnPicture();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // For the room text viewport and the message log, the release only adds ResetFocus. The event
    // still goes on, so text selection keeps working.
    if (event->type() == QEvent::MouseButtonRelease)
        ResetFocus();
    return QWidget::eventFilter(watched, event);
}

void frmGame::mousePressEvent(QMouseEvent* event) {
    // Labels and bars let their clicks through to the window.
    QWidget::mousePressEvent(event);
    ResetFocus();
}

void frmGame::keyPressEvent(QKeyEvent* event) {
    // The map gets the first chance at each key. Only a key it does not take goes to QWidget.
    if (m_map && m_map->handleArrowKey(event->key()))
        return;
    QWidget::keyPressEvent(event);
}

void frmGame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show collapses the options panel. Later shows leave it as it was.
    if (!m_activated) {
        m_activated = true;
        m_chatLine->collapseOptionsPanel();
    }
}

void frmGame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The background is stretched to the full window, ignoring its aspect ratio. With no loaded
    // picture it is cleared.
    m_background = m_burnt.isNull()
                       ? QPixmap()
                       : m_burnt.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void frmGame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The ground colour is painted first, so the window is filled even without a background
    // picture.
    painter.fillRect(rect(), style::colour(style::Colour::Ground));
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
}

} // namespace gloomveil
