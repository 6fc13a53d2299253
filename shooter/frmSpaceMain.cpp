/*
 * The shooter's main window: it lays out the play field, the side panel and four buttons, then
 * runs each level in two phases. beginLevel stops the game timer, clears the back buffer and
 * starts the typer, which draws the level's start message one character at a time. Once the
 * message is done, and only if the engine is still running, the game timer takes over. Each tick
 * feeds the held keys to the engine, plays the outcome's sounds, composes the frame into the
 * buffer and refreshes the panel. FieldView holds a reference to this window's buffer, so whatever
 * is drawn into it shows on the next repaint.
 */
#include "frmSpaceMain.h"

#include "GameStyle.h"
#include "ShieldPanel.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace gloomveil::shooter {

namespace {

constexpr int FieldLeft = 16;
constexpr int FieldTop = 105;
// The panel sits 16 px right of the field; the window adds a 16 px margin outside field and panel
// on each side.
constexpr int PanelLeft = FieldLeft + FieldWidth + 16;
constexpr int PanelWidth = 182;
constexpr int WindowWidth = PanelLeft + PanelWidth + 16;
constexpr int WindowHeight = FieldTop + FieldHeight + 16;
// One start-message character is drawn every 30 ms.
constexpr int TypeIntervalMs = 30;

// Bold label at a fixed place, owned by parent; plain text so a score or number can never be read
// as rich text.
QLabel* panelLabel(QWidget* parent, const QString& name, const QRect& place, int pointSize,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The buffer is held by reference, not copied, so each paint shows what the window last drew into
// it; the widget's size is fixed to the buffer's size at construction.
FieldView::FieldView(const QImage& buffer, QWidget* parent)
    : QWidget(parent)
    , m_buffer(buffer) {
    setObjectName(QStringLiteral("picField"));
    // The image always covers the whole widget, so Qt can skip clearing the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(buffer.size());
}

void FieldView::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, m_buffer);
}

// The seed comes from the services or else from the current milliseconds since the epoch. The
// engine's clock is the services' clock or else m_clock. The level reader captures the folder by
// value, so it does not depend on m_services later.
frmSpaceMain::frmSpaceMain(Services services, QWidget* parent)
    : QDialog(parent)
    , m_services(std::move(services))
    , m_random(std::make_unique<SeededRandom>(
          m_services.seed.value_or(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()))))
    , m_engine(m_services.clock ? m_services.clock
                                : std::function<std::int64_t()>([this] { return m_clock.elapsed(); }),
               *m_random,
               [folder = m_services.levelsFolder](int n) { return readLevelFile(folder, n); })
    , m_art(m_services.graphicsFolder)
    , m_buffer(makeBackBuffer()) {
    setObjectName(QStringLiteral("frmSpaceMain"));
    // The engine's default clock reads m_clock.elapsed(), so the timer must be started before any
    // tick asks for the time.
    m_clock.start();
    setWindowTitle(QStringLiteral("Skyrend"));
    setFixedSize(WindowWidth, WindowHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Collects the names of pictures that failed to load; each level's loadLevel appends more.
    m_missing = m_art.loadCommon();
    // The first level's background is the window's ground and the field's
    // picture until a game starts.
    if (const std::optional<LevelData> first = readLevelFile(m_services.levelsFolder, 1)) {
        m_missing << m_art.loadLevel(*first);
        m_ground = m_art.background();
    }
    // With no level 1 or no background picture, the buffer keeps what makeBackBuffer gave it until
    // a level starts.
    if (!m_ground.isNull()) {
        QPainter painter(&m_buffer);
        painter.drawImage(0, 0, m_ground);
    }
    buildControls();
    // A precise timer keeps ticks close to TickMs rather than letting Qt coalesce them.
    m_tmrGame.setInterval(TickMs);
    m_tmrGame.setTimerType(Qt::PreciseTimer);
    connect(&m_tmrGame, &QTimer::timeout, this, &frmSpaceMain::tick);
    m_typer.setInterval(TypeIntervalMs);
    connect(&m_typer, &QTimer::timeout, this, &frmSpaceMain::typeNextCharacter);
}

frmSpaceMain::~frmSpaceMain() {
    stopTimers();
}

void frmSpaceMain::buildControls() {
    // Labels get the bright colour, and those with the caption property set get the caption colour
    // instead; the button rules are appended after the label rules.
    setStyleSheet(style::themed(QStringLiteral("QLabel { color: @bright; background: transparent; }"
                                               "QLabel[caption=\"true\"] { color: @caption; }")) +
                  style::buttonRules());
    m_field = new FieldView(m_buffer, this);
    m_field->move(FieldLeft, FieldTop);

    m_shieldPanel = new ShieldPanel(this);
    m_shieldPanel->setGeometry(PanelLeft, FieldTop, PanelWidth, 150);
    m_lblShields = panelLabel(this, QStringLiteral("lblShields"),
                              QRect(PanelLeft, FieldTop + 152, PanelWidth, 30), 16, Qt::AlignCenter);
    // Captions are unnamed and have no accessor; their property is set before the window is first
    // shown, so the caption rule applies when the sheet is first polished.
    const auto caption = [this](const QString& text, int y) {
        QLabel* label = panelLabel(this, QString(), QRect(PanelLeft, y, 70, 22), 10);
        label->setText(text);
        label->setProperty("caption", true);
        return label;
    };
    // Rows below the shield text, measured from rows: Hull at 0, the Shots caption at +28, the
    // shots panel from +52 to +116, Score at +122 and Level at +150.
    const int rows = FieldTop + 190;
    caption(QStringLiteral("Hull"), rows);
    m_lblHull = panelLabel(this, QStringLiteral("lblHull"), QRect(PanelLeft + 60, rows, 122, 22), 11,
                           Qt::AlignRight | Qt::AlignVCenter);
    caption(QStringLiteral("Shots"), rows + 28);
    m_shotsPanel = new ShotsPanel(this);
    m_shotsPanel->setGeometry(PanelLeft + 20, rows + 52, 146, 64);
    caption(QStringLiteral("Score"), rows + 122);
    m_lblScore = panelLabel(this, QStringLiteral("lblScore"),
                            QRect(PanelLeft + 60, rows + 122, 122, 22), 11,
                            Qt::AlignRight | Qt::AlignVCenter);
    caption(QStringLiteral("Level"), rows + 150);
    m_lblLevel = panelLabel(this, QStringLiteral("lblLevel"),
                            QRect(PanelLeft + 60, rows + 150, 122, 22), 11,
                            Qt::AlignRight | Qt::AlignVCenter);
    m_lblScore->setText(QStringLiteral("0"));
    m_lblLevel->setText(QStringLiteral("1"));

    const auto button = [this](const QString& name, const QString& text, int y) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(PanelLeft + 6, y, PanelWidth - 12, 28);
        // The keyboard is the ship's: a focused button would take the space bar.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        return b;
    };
    // Four 28 px buttons on a 34 px pitch. The last starts at buttons + 102 and ends 28 px lower,
    // at FieldTop + FieldHeight - 136 + 6 + 130, which lines its lower edge up with the bottom of
    // the field.
    const int buttons = FieldTop + FieldHeight - 4 * 34 + 6;
    m_cmdPlay = button(QStringLiteral("cmdPlay"), QStringLiteral("Play"), buttons);
    m_cmdPause = button(QStringLiteral("cmdPause"), QStringLiteral("Pause"), buttons + 34);
    m_cmdInstructions =
        button(QStringLiteral("cmdInstructions"), QStringLiteral("Instructions"), buttons + 68);
    m_cmdExit = button(QStringLiteral("cmdExit"), QStringLiteral("Exit"), buttons + 102);
    connect(m_cmdPlay, &QPushButton::clicked, this, &frmSpaceMain::play);
    connect(m_cmdPause, &QPushButton::clicked, this, &frmSpaceMain::togglePause);
    // After the instructions window, the keyboard is handed back to this window so the arrows and
    // space bar reach the ship again.
    connect(m_cmdInstructions, &QPushButton::clicked, this, [this] {
        if (m_services.instructions)
            m_services.instructions();
        setFocus();
    });
    connect(m_cmdExit, &QPushButton::clicked, this, &frmSpaceMain::exitGame);
    for (QPushButton* b : {m_cmdPlay, m_cmdPause, m_cmdInstructions, m_cmdExit})
        b->raise();
    // Until a ship is chosen the panel has nothing to report.
    m_shieldPanel->setRing(style::colour(style::Colour::Edge));
}

// The window has a fixed size, so in practice the cached ground is drawn once and then copied on
// each repaint.
void frmSpaceMain::paintEvent(QPaintEvent*) {
    // The window's ground never changes: drawn once, then copied where the
    // labels above it repaint.
    if (m_groundPixmap.size() != size()) {
        m_groundPixmap = QPixmap(size());
        paintGround(m_groundPixmap);
    }
    QPainter(this).drawPixmap(0, 0, m_groundPixmap);
}

void frmSpaceMain::paintGround(QPixmap& target) const {
    QPainter painter(&target);
    // The window's ground is the level's background, tiled and dimmed.
    if (m_ground.isNull())
        painter.fillRect(rect(), QColor(4, 6, 16));
    else
        painter.drawTiledPixmap(rect(), QPixmap::fromImage(m_ground));
    // A black overlay at alpha 120 dims the tiled ground so the title and panel stand out.
    painter.fillRect(rect(), QColor(0, 0, 0, 120));
    // The title over the field, and a frame around field and panel.
    QFont title(QStringLiteral("DejaVu Sans"), 34, QFont::Black);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.setFont(title);
    QLinearGradient gold(0, 20, 0, 80);
    gold.setColorAt(0, QColor(255, 236, 160));
    gold.setColorAt(1, QColor(214, 138, 36));
    painter.setPen(QPen(QBrush(gold), 1));
    painter.drawText(QRect(FieldLeft, 12, FieldWidth, 64), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("SKYREND"));
    QFont small(QStringLiteral("DejaVu Sans"), 10);
    painter.setFont(small);
    painter.setPen(style::colour(style::Colour::Caption));
    painter.drawText(QRect(FieldLeft + 2, 72, FieldWidth, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Beat the high score to win 1000 gold"));
    painter.setPen(QPen(style::colour(style::Colour::EdgeBright), 2));
    // The 2 px pen is centred on the rectangle's edge, so the frame sits just outside the field;
    // the extra 3 px in width and height close it on the right and bottom.
    painter.drawRect(QRect(FieldLeft - 2, FieldTop - 2, FieldWidth + 3, FieldHeight + 3));
    painter.setPen(QPen(style::colour(style::Colour::Edge), 1));
    painter.setBrush(QColor(8, 10, 24, 200));
    painter.drawRoundedRect(QRect(PanelLeft - 4, FieldTop - 4, PanelWidth + 8, FieldHeight + 8), 6,
                            6);
}

void frmSpaceMain::play() {
    // Disabled before the ship choice runs, so a second click cannot start another choice.
    m_cmdPlay->setEnabled(false);
    if (m_services.chooseShip)
        m_services.chooseShip();
}

void frmSpaceMain::togglePause() {
    // Pause only works while the game timer runs; during the typed message or after the game ends,
    // the click does nothing.
    if (!m_tmrGame.isActive())
        return;
    ShooterState& s = m_engine.state();
    m_engine.setPaused(!s.paused);
    // s refers to the engine's state, so it already holds the new paused value and the caption
    // shows the opposite action.
    m_cmdPause->setText(s.paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    setFocus();
}

void frmSpaceMain::setScoreLabel(const QString& text) {
    m_lblScore->setText(text);
}

void frmSpaceMain::StartGame(ShipType type) {
    // Keys held while the chooser had the keyboard are dropped, so the new ship starts still.
    m_keys = HeldKeys{};
    m_cmdPause->setText(QStringLiteral("Pause"));
    const TickOutcome outcome = m_engine.start(type);
    showShipFrame();
    refreshPanel();
    activateWindow();
    setFocus();
    // When the engine reports a win straight away, the game ends without typing any level message.
    if (outcome.won) {
        endGame(true);
        return;
    }
    beginLevel();
}

void frmSpaceMain::beginLevel() {
    // The game stays stopped while the message is typed; typeNextCharacter starts it again.
    m_tmrGame.stop();
    const LevelData& level = m_engine.state().level;
    m_missing << m_art.loadLevel(level);
    m_lblLevel->setText(QString::number(m_engine.state().currentLevel));
    // The message is typed onto black, not onto the level's picture.
    m_buffer.fill(Qt::black);
    m_field->update();
    m_typing = typeLayout(level.startMessage);
    m_typed = 0;
    m_typer.start();
}

void frmSpaceMain::typeNextCharacter() {
    // Past the last character the typer stops; the game resumes only while the engine still says
    // it is running.
    if (m_typed >= m_typing.size()) {
        m_typer.stop();
        if (m_engine.isRunning())
            m_tmrGame.start();
        return;
    }
    const TypedCharacter& c = m_typing.at(m_typed++);
    QPainter painter(&m_buffer);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 226, 140));
    painter.drawText(QPoint(12 + 7 * c.column, 25 + 25 * c.line), QString(c.character));
    m_field->update();
}

void frmSpaceMain::tick() {
    // The frame is composed and shown even while paused. Only the panel refresh and the
    // level-change and end checks are skipped.
    const TickOutcome outcome = m_engine.tick(m_keys);
    if (outcome.fired)
        playSound("fire.wav");
    if (outcome.exploded)
        playSound("explode.wav");
    if (outcome.poweredUp)
        playSound("intro.wav");
    if (outcome.framesPerSecond)
        setWindowTitle(QStringLiteral("Skyrend - ") + QString::number(*outcome.framesPerSecond) +
                       QStringLiteral(" frames per second"));
    m_art.compose(m_buffer, m_engine.state());
    showShipFrame();
    m_field->update();
    if (m_engine.state().paused)
        return;
    refreshPanel();
    // A level start takes priority over a win or a loss reported in the same tick.
    if (outcome.levelStarted)
        beginLevel();
    else if (outcome.won || outcome.destroyed)
        endGame(outcome.won);
}

void frmSpaceMain::showShipFrame() {
    const ShooterState& s = m_engine.state();
    const ShipData& kind = shipData(s.shipType);
    const QImage& sheet = m_art.ship(s.shipType).sprite;
    if (sheet.isNull())
        return;
    // Cut once per ship and frame: the panel repaints only when they change.
    const int key = static_cast<int>(s.shipType) * 4 + s.ship.frame;
    if (key == m_shownShipFrame)
        return;
    m_shownShipFrame = key;
    // Frame f is cut from x = width * f across the sheet's first row.
    m_shieldPanel->setShip(sheet.copy(kind.width * s.ship.frame, 0, kind.width, kind.height));
}

void frmSpaceMain::refreshPanel() {
    const ShooterState& s = m_engine.state();
    const ShieldLook look = m_engine.shieldLook();
    m_shieldPanel->setRing(colorFromBgr(look.ring));
    // Once the look supplies a text colour, that colour stays for later ticks; until then the
    // percentage uses the ring colour.
    if (look.text)
        m_percentColour = look.text;
    // A style sheet is costly to apply: only when the colour changes.
    const QString colour = QStringLiteral("color: %1;").arg(
        colorFromBgr(m_percentColour.value_or(look.ring)).name());
    if (m_lblShields->styleSheet() != colour)
        m_lblShields->setStyleSheet(colour);
    m_lblShields->setText(QString::number(look.percent) + QLatin1Char('%'));
    // Hull values are rounded to whole numbers; for example 37.6 of 100 shows as "38/100".
    m_lblHull->setText(QString::number(s.ship.hull, 'f', 0) + QLatin1Char('/') +
                       QString::number(s.ship.maxHull, 'f', 0));
    m_lblScore->setText(QString::number(s.score));
    m_shotsPanel->setShots(m_art.shot(), m_engine.shotsLeft());
}

void frmSpaceMain::endGame(bool won) {
    // Timers stop before the modal box opens; its event loop would otherwise keep running ticks
    // behind it.
    stopTimers();
    m_field->update();
    const ShooterState& s = m_engine.state();
    if (won) {
        QMessageBox won(QMessageBox::NoIcon, QStringLiteral("You won!!"),
                        QStringLiteral("You have won!!!"), QMessageBox::Ok, this);
        won.exec();
    }
    // With no gameOver service the game counts as not replayed and the window closes; play again
    // reopens the ship choice.
    const bool again = m_services.gameOver && m_services.gameOver(s.score);
    if (again) {
        play();
        return;
    }
    exitGame();
}

void frmSpaceMain::exitGame() {
    stopTimers();
    close();
}

void frmSpaceMain::stopTimers() {
    m_tmrGame.stop();
    m_typer.stop();
}

void frmSpaceMain::reject() {
    // Escape or a reject closes the window through exitGame, then the dialog records the
    // rejection.
    exitGame();
    QDialog::reject();
}

void frmSpaceMain::closeEvent(QCloseEvent* event) {
    // Timers also stop when the window is closed from its title bar.
    stopTimers();
    QDialog::closeEvent(event);
}

void frmSpaceMain::playSound(const char* name) {
    if (m_services.playSound)
        m_services.playSound(QLatin1String(name));
}

// Returns true only for the five game keys, so callers accept those and pass every other key to
// QDialog.
bool frmSpaceMain::setKey(int key, bool down) {
    switch (key) {
    case Qt::Key_Left:
        m_keys.left = down;
        return true;
    case Qt::Key_Right:
        m_keys.right = down;
        return true;
    case Qt::Key_Up:
        m_keys.up = down;
        return true;
    case Qt::Key_Down:
        m_keys.down = down;
        return true;
    case Qt::Key_Space:
        m_keys.fire = down;
        return true;
    default:
        return false;
    }
}

void frmSpaceMain::keyPressEvent(QKeyEvent* event) {
    if (setKey(event->key(), true))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void frmSpaceMain::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats as release-press pairs: only a real release counts.
    if (event->isAutoRepeat())
        return;
    // Keys that are not game keys still reach the dialog's own handling.
    if (!setKey(event->key(), false))
        QDialog::keyReleaseEvent(event);
}

void frmSpaceMain::focusOutEvent(QFocusEvent* event) {
    // Keys released while another window had the keyboard never reach us.
    m_keys = HeldKeys{};
    QDialog::focusOutEvent(event);
}

void frmSpaceMain::changeEvent(QEvent* event) {
    // Deactivation clears the held keys as well, since the release may go to whichever window
    // becomes active.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_keys = HeldKeys{};
    QDialog::changeEvent(event);
}

} // namespace gloomveil::shooter
