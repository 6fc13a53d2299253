/*
 * The sign-up window, used both for new accounts and, in Player Details mode, for updating an
 * existing one. The constructor builds the details fields, portrait strip, character panel and
 * buttons, and then Load fills the defaults and copies from the lobby. Submitting checks the input
 * with firstSubmitProblem, copies the name, password and portrait into the lobby, builds a
 * SignUpRecord and sends it through SignUpController. The m_busy counter blocks re-entry while a
 * message, slide or connection runs. A cancel in that time waits in m_cancelPending until
 * finishBusy brings the count back to zero. The window asks to close through closeRequested.
 */
#include "frmNewUser.h"

#include "AllowedTextValidator.h"
#include "CharacterPanel.h"
#include "CharacterRaces.h"
#include "ClickableLabel.h"
#include "ClientCore.h"
#include "Conversions.h"
#include "EmailTextValidator.h"
#include "EventPump.h"
#include "FieldHighlight.h"
#include "GameStyle.h"
#include "InputLimits.h"
#include "PortraitPanel.h"
#include "PortraitStrip.h"
#include "ProgramShell.h"
#include "SignUpController.h"
#include "Twips.h"
#include "UserDialogs.h"
#include "frmClientMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace gloomveil {

namespace {

QString signUpStyle() {
    // Labels are styled by object name and by the "class" property that addField sets, which the
    // ".caption" selector matches.
    return style::buttonRules() + style::fieldRules() + style::themed(QStringLiteral(R"(
QLabel { color: @text; background: transparent; }
QLabel#lblCaption { color: @title; font-family: "DejaVu Serif"; font-size: 17pt;
                    font-weight: bold; }
QLabel#lblCharMain { color: @title; font-family: "DejaVu Serif"; font-size: 15pt;
                     font-weight: bold; }
QLabel.caption { color: @caption; font-weight: bold; }
QLabel.stat { color: @caption; font-size: 9pt; }
QLabel.statValue { color: @bright; font-size: 10pt; font-weight: bold; }
QLabel#pctImage { border: 2px solid @gold; background: @well; }
QLabel#lblNewsLetter { color: @text; }
QLineEdit, QComboBox, QDateEdit { font-size: 9pt; }
QTextEdit { background: @veil; border: 1px solid @edge; font-size: 9pt; }
QCheckBox { background: transparent; }
QCheckBox::indicator { width: 13px; height: 13px; border: 1px solid @gold; border-radius: 2px;
                       background: @panel; }
QCheckBox::indicator:checked { background: @title; border-color: @bright; }
QCheckBox::indicator:checked:disabled { background: @gold; border-color: @edge; }
QPushButton { padding: 2px 6px; }
)"));
}

// Row n starts at DetailsTop + n × RowHeight, so the e-mail row (12) starts at 44 + 300 = 344.
// Each widget is 3 pixels shorter than its row, which leaves a gap.
constexpr int DetailsLeft = 12;
constexpr int DetailsTop = 44;
constexpr int RowHeight = 25;
constexpr int CaptionWidth = 138;
constexpr int FieldWidth = 146;

// Where the groups sit, in pixels of the 801 x 604 window.
const QRect PictureArea(306, 44, 146, 184);
const QRect ClassArea(306, 236, 146, 158);
const QRect CharacterArea(460, 44, 328, 350);
// Only this rectangle's corner is used. The strip's own width and height place the arrows and the
// pane behind them.
const QRect StripArea(36, 402, 0, 0);

// The lobby's statistics labels, in Statistic order.
constexpr std::array<const char*, StatisticCount> LobbyStatisticLabels{
    "lblStatStrength",     "lblStatDexterity", "lblStatConstitution",
    "lblStatIntelligence", "lblStatWisdom",    "lblStatCharm"};

// Text made only of spaces counts as blank.
bool isBlank(const QLineEdit* field) {
    return TrimOrEmpty(field->text()).isEmpty();
}

} // namespace

frmNewUser::frmNewUser(Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(std::move(services)) {
    setObjectName(QStringLiteral("frmNewUser"));
    setWindowTitle(QStringLiteral("New User Sign Up"));
    setStyleSheet(signUpStyle());
    setFixedSize(twipsToPixels(frmClientMain::WidthTwips, frmClientMain::HeightTwips));
    // Read once at construction. A later change to PlayerDetailsMode does not reach this window or
    // the character panel, which reads the same flag.
    m_playerDetailsWindow = m_services.core.state().PlayerDetailsMode;

    auto* caption = new QLabel(windowTitle(), this);
    caption->setObjectName(QStringLiteral("lblCaption"));
    caption->setGeometry(DetailsLeft, 6, 400, 34);

    // setupButtons must come before Load, because Load sets the button captions. Load also needs
    // the strip and the character panel to exist.
    setupDetails();
    setupPortraits();
    m_character = new CharacterPanel(
        CharacterPanel::Services{m_services.core.dialogs(), m_services.playSound,
                                 m_services.random ? m_services.random : programRandom(),
                                 [this] { return m_playerDetailsWindow; }, m_services.dice},
        this, ClassArea, CharacterArea);
    setupButtons();
    Load();
}

frmNewUser::~frmNewUser() = default;

QLineEdit* frmNewUser::addField(const char* name, const char* caption, int row) {
    const int y = DetailsTop + row * RowHeight;
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    if (caption) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setProperty("class", QStringLiteral("caption"));
        label->setGeometry(DetailsLeft, y, CaptionWidth, RowHeight - 3);
        // The caption names the field for screen readers.
        label->setBuddy(field);
    }
    field->setGeometry(DetailsLeft + CaptionWidth, y, FieldWidth, RowHeight - 3);
    field->setMaxLength(limits::DetailsFieldLength);
    // The validator is parented to the field, so it goes when the field goes.
    field->setValidator(new AllowedTextValidator(field));
    field->installEventFilter(this);
    UnhighlightField(field);
    return field;
}

void frmNewUser::setupDetails() {
    m_txtUsrName = addField("txtUsrName", "User Name:", 0);
    // The name limit replaces the generic length that addField set.
    m_txtUsrName->setMaxLength(limits::NameLength);
    m_txtPassword.append(addField("txtPassword(0)", "Password:", 1));
    m_txtPassword.append(addField("txtPassword(1)", "Confirm Password:", 2));
    for (QLineEdit* password : m_txtPassword) {
        password->setEchoMode(QLineEdit::Password);
        // The lobby's password box holds nine characters; a longer password
        // could never be typed at login.
        password->setMaxLength(limits::NameLength);
    }
    m_txtForename = addField("txtForename", "Forename:", 3);
    m_txtSurname = addField("txtSurname", "Surname:", 4);
    // The four address lines fill rows 5 to 8. For example, n = 3 gives "txtAddress3" on row 7.
    for (int n = 1; n <= 4; ++n) {
        const QByteArray name = "txtAddress" + QByteArray::number(n);
        m_txtAddress.append(addField(name.constData(), n == 1 ? "Address:" : nullptr, 4 + n));
        // Only the first line has a caption of its own.
        if (n > 1)
            m_txtAddress.last()->setAccessibleName(QStringLiteral("Address line %1").arg(n));
    }
    m_txtPostCode = addField("txtPostCode", "Post Code:", 9);

    // Gives the combo box and the date picker the same caption and geometry as addField does. They
    // get no validator or event filter, so they are never highlighted.
    const auto place = [](QWidget* w, const char* caption, int row, QWidget* parent) {
        const int y = DetailsTop + row * RowHeight;
        auto* label = new QLabel(QString::fromLatin1(caption), parent);
        label->setProperty("class", QStringLiteral("caption"));
        label->setGeometry(DetailsLeft, y, CaptionWidth, RowHeight - 3);
        label->setBuddy(w);
        w->setGeometry(DetailsLeft + CaptionWidth, y, FieldWidth, RowHeight - 3);
    };
    m_cboCountry = new QComboBox(this);
    m_cboCountry->setObjectName(QStringLiteral("cboCountry"));
    m_cboCountry->setEditable(false);
    m_cboCountry->addItems(signUpCountries());
    place(m_cboCountry, "Country:", 10, this);

    m_dtpBirthday = new QDateEdit(this);
    m_dtpBirthday->setObjectName(QStringLiteral("dtpBirthday"));
    m_dtpBirthday->setDisplayFormat(QLatin1String(BirthdayFormat));
    m_dtpBirthday->setCalendarPopup(true);
    place(m_dtpBirthday, "Date of Birth:", 11, this);

    m_txtEmail = addField("txtEmail", "Email:", 12);
    // The generic validator is deleted first, so only the e-mail validator stays attached to the
    // box.
    delete m_txtEmail->validator();
    m_txtEmail->setValidator(new EmailTextValidator(m_txtEmail));

    // Row 13 is nudged down 2 pixels so the 20-pixel check box sits centred in its row.
    const int y = DetailsTop + 13 * RowHeight + 2;
    m_chkNewsletter = new QCheckBox(this);
    m_chkNewsletter->setObjectName(QStringLiteral("chkNewsletter"));
    m_chkNewsletter->setGeometry(DetailsLeft, y, 20, 20);
    m_lblNewsLetter =
        new ClickableLabel(QStringLiteral("I would like to recieve Newsletters"), this);
    m_lblNewsLetter->setObjectName(QStringLiteral("lblNewsLetter"));
    m_lblNewsLetter->setGeometry(DetailsLeft + 24, y, CaptionWidth + FieldWidth - 24, 20);
    m_lblNewsLetter->setCursor(Qt::PointingHandCursor);
    // The box is what Tab reaches; its caption is the clickable text beside it.
    m_chkNewsletter->setAccessibleName(m_lblNewsLetter->text());
    m_lblNewsLetter->setFocusPolicy(Qt::NoFocus);
    connect(m_lblNewsLetter, &ClickableLabel::clicked, m_chkNewsletter, &QCheckBox::toggle);
}

void frmNewUser::setupPortraits() {
    m_pctImage = new QLabel(this);
    m_pctImage->setObjectName(QStringLiteral("pctImage"));
    m_pctImage->setGeometry(PictureArea);
    m_pctImage->setScaledContents(true);

    m_strip = new PortraitStrip(m_services.motion, this);
    m_strip->move(StripArea.topLeft());
    const int arrowTop = StripArea.y() + 30;
    m_cmdBack = new QPushButton(QStringLiteral("<"), this);
    m_cmdBack->setObjectName(QStringLiteral("cmdBack"));
    m_cmdBack->setGeometry(StripArea.x() - 30, arrowTop, 26, 70);
    m_cmdBack->setAccessibleName(QStringLiteral("Previous portrait"));
    // Back starts disabled, and Load then sets both arrows from the opening portrait.
    m_cmdBack->setEnabled(false);
    m_cmdNext = new QPushButton(QStringLiteral(">"), this);
    m_cmdNext->setObjectName(QStringLiteral("cmdNext"));
    m_cmdNext->setAccessibleName(QStringLiteral("Next portrait"));
    m_cmdNext->setGeometry(StripArea.x() + m_strip->width() + 4, arrowTop, 26, 70);
    connect(m_cmdBack, &QPushButton::clicked, this, &frmNewUser::cmdBackClicked);
    connect(m_cmdNext, &QPushButton::clicked, this, &frmNewUser::cmdNextClicked);
    connect(m_strip, &PortraitStrip::portraitClicked, this, &frmNewUser::portraitClicked);
}

void frmNewUser::setupButtons() {
    m_cmdCancel = new QPushButton(this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(372, 556, 204, 32);
    m_cmdSignUp = new QPushButton(this);
    m_cmdSignUp->setObjectName(QStringLiteral("cmdSignUp"));
    m_cmdSignUp->setGeometry(584, 556, 204, 32);
    connect(m_cmdSignUp, &QPushButton::clicked, this, &frmNewUser::cmdSignUpClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmNewUser::cmdCancelClicked);
}

void frmNewUser::Load() {
    SessionState& state = m_services.core.state();
    if (m_services.pictures) {
        m_background = QPixmap(m_services.pictures(QStringLiteral("bg5")));
        // When the program ended while the picture was loading, the rest of the setup is skipped.
        if (m_services.core.shell().hasEnded())
            return;
    }
    // The strip opens on the player's own portrait in Player Details, so the
    // large picture is always the highlighted thumbnail.
    const int opening = m_playerDetailsWindow ? state.PlayerPictureNumber : 1;
    m_strip->selectPortrait(opening);
    m_shownPicture = m_strip->SelectedPortrait();
    showLargePicture(m_shownPicture);
    enablePortraitButtons();
    // Defaults for every mode. In Player Details, fillPlayerDetails may replace them afterwards.
    m_dtpBirthday->setDate(QDate(1980, 1, 1));
    m_cboCountry->setCurrentText(defaultCountry());
    m_chkNewsletter->setChecked(true);
    m_character->selectClass(0);

    if (m_playerDetailsWindow) {
        m_character->hideChoices();
        m_cmdSignUp->setText(QStringLiteral("Update Player Details"));
        m_cmdCancel->setText(QStringLiteral("Cancel Player Update"));
        // The player's own class and race, not the window's first choice:
        // the update would otherwise send them as changed.
        if (const QLabel* race = m_services.lobby.panelLabel(QStringLiteral("lblRaceDesc")))
            m_character->showLockedRace(raceIndexOfCaption(TrimOrEmpty(race->text())));
        if (const QLabel* cls = m_services.lobby.panelLabel(QStringLiteral("lblClassDesc"));
            cls && !TrimOrEmpty(cls->text()).isEmpty())
            m_character->showOwnClass(TrimOrEmpty(cls->text()));
    } else {
        m_cmdSignUp->setText(QStringLiteral("Submit Sign Up Request"));
        m_cmdCancel->setText(QStringLiteral("Cancel Sign Up Request"));
    }

    const QLineEdit* lobbyUser = m_services.lobby.txtUsername();
    const QLineEdit* lobbyPassword = m_services.lobby.txtPassword();
    // The lobby's text is copied untrimmed, and only when it is not blank.
    if (!isBlank(lobbyUser))
        m_txtUsrName->setText(lobbyUser->text());
    if (!isBlank(lobbyPassword))
        m_txtPassword.at(0)->setText(lobbyPassword->text());
    // The small portraits are filled last, after the strip has been positioned on its opening
    // portrait.
    m_strip->fill(m_services.smallPortrait);
}

// details holds forename, surname, four address lines, post code, e-mail, birthday, country and
// newsletter, at positions 0 to 10. A short list gives empty strings for the missing positions. A
// statistic whose lobby label is missing stays empty.
void frmNewUser::fillPlayerDetails(const QStringList& details, const QString& userName) {
    std::array<QString, StatisticCount> statistics;
    for (size_t i = 0; i < statistics.size(); ++i) {
        if (const QLabel* label =
                m_services.lobby.panelLabel(QString::fromLatin1(LobbyStatisticLabels[i])))
            statistics[i] = label->text();
    }
    m_character->setStatisticTexts(statistics);
    m_txtForename->setText(details.value(0));
    m_txtSurname->setText(details.value(1));
    for (int n = 0; n < 4; ++n)
        m_txtAddress.at(n)->setText(details.value(2 + n));
    m_txtPostCode->setText(details.value(6));
    m_txtEmail->setText(details.value(7));
    // The country the server keeps, as the list spells it (its entries end
    // with a space; a server may trim them). One the list lacks is added, so
    // that an update sends back what it had, not the list's default.
    const QString country = TrimOrEmpty(details.value(9));
    if (!country.isEmpty()) {
        int item = -1;
        // For example, a server value of "Belgium" matches the entry "Belgium " once both are
        // trimmed, so no entry is added.
        for (int i = 0; i < m_cboCountry->count() && item < 0; ++i) {
            if (TrimOrEmpty(m_cboCountry->itemText(i)) == country)
                item = i;
        }
        if (item < 0) {
            // The untrimmed server text is added as a new entry.
            m_cboCountry->addItem(details.value(9));
            item = m_cboCountry->count() - 1;
        }
        m_cboCountry->setCurrentIndex(item);
    }
    // A birthday the picker cannot read leaves the default date.
    const QDate birthday = birthdayFromText(details.value(8));
    if (birthday.isValid())
        m_dtpBirthday->setDate(birthday);
    m_chkNewsletter->setChecked(
        details.value(10).compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0);
    m_txtUsrName->setText(userName);
    // A text longer than its box shows from its beginning, not its end.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->home(false);
}

// Both tests can apply: with a user name and a password present, focus ends on the confirmation
// box because the later setFocus wins. With neither present, focus is not touched.
void frmNewUser::applyOpeningFocus() {
    if (!isBlank(m_services.lobby.txtUsername()))
        m_txtPassword.at(0)->setFocus(Qt::OtherFocusReason);
    if (!isBlank(m_services.lobby.txtPassword()))
        m_txtPassword.at(1)->setFocus(Qt::OtherFocusReason);
}

// For example, portrait 12 is read from "Resources/12.jpg" under the program's home folder.
void frmNewUser::showLargePicture(int number) {
    // The numbered portraits are plain files (only the pictures the program
    // is built on are signed): a bad one shows nothing and ends nothing.
    m_pctImage->setPixmap(
        QPixmap(m_services.core.home().filePath(QStringLiteral("Resources/%1.jpg").arg(number))));
}

// The ip field is left empty here and is filled by the controller when the line is written.
SignUpRecord frmNewUser::record() const {
    SignUpRecord r;
    r.userName = m_txtUsrName->text();
    r.forename = m_txtForename->text();
    r.surname = m_txtSurname->text();
    for (int n = 0; n < 4; ++n)
        r.address[static_cast<size_t>(n)] = m_txtAddress.at(n)->text();
    r.postCode = m_txtPostCode->text();
    r.email = m_txtEmail->text();
    r.birthday = birthdayText(m_dtpBirthday->date());
    r.password = m_txtPassword.at(0)->text();
    r.country = m_cboCountry->currentText();
    r.newsletter = m_chkNewsletter->isChecked();
    // The strip's choice is sent only after the player has browsed. Otherwise the number kept in
    // the session state is sent.
    r.portrait = m_portraitBrowsed ? m_strip->SelectedPortrait()
                                   : m_services.core.state().PlayerPictureNumber;
    r.race = m_character->SelectedRace();
    r.classType = m_character->classTitle();
    r.statistics = m_character->statisticTexts();
    return r;
}

void frmNewUser::MoveAllPics(const QString& sDirection) {
    m_strip->MoveAllPics(sDirection);
}

void frmNewUser::cmdNextClicked() {
    // Next is disabled on the last portrait, so a step from the button stays within PortraitCount.
    choosePortrait(m_strip->SelectedPortrait() + 1);
}

void frmNewUser::cmdBackClicked() {
    // Back does nothing on portrait 1.
    if (m_strip->SelectedPortrait() != 1)
        choosePortrait(m_strip->SelectedPortrait() - 1);
}

void frmNewUser::portraitClicked(int n) {
    // A click on a thumbnail chooses it, as the arrows would step to it.
    if (n != m_strip->SelectedPortrait())
        choosePortrait(n);
}

// While busy, a second choice is ignored. Both arrows stay disabled through the slide and the two
// sounds, and finishBusy then acts on any cancel that arrived meanwhile.
void frmNewUser::choosePortrait(int n) {
    if (m_busy)
        return;
    ++m_busy;
    // Any portrait chosen is the one sent, whichever way it was reached.
    m_portraitBrowsed = true;
    m_cmdBack->setAccessibleName(QStringLiteral("Previous portrait"));
    m_cmdBack->setEnabled(false);
    m_cmdNext->setEnabled(false);
    m_services.playSound(QStringLiteral("PushAsideObject.wav"));
    m_strip->slideTo(n);
    // The large picture is always the highlighted thumbnail.
    m_shownPicture = m_strip->SelectedPortrait();
    m_services.playSound(QStringLiteral("Message.wav"));
    showLargePicture(m_shownPicture);
    enablePortraitButtons();
    finishBusy();
}

void frmNewUser::enablePortraitButtons() {
    // For example, on portrait 1 only Next is enabled, and on PortraitCount only Back is.
    m_cmdBack->setEnabled(m_strip->SelectedPortrait() != 1);
    m_cmdNext->setEnabled(m_strip->SelectedPortrait() != PortraitStrip::PortraitCount);
}

void frmNewUser::focusField(SignUpField field) {
    QLineEdit* target = nullptr;
    switch (field) {
    case SignUpField::Forename:
        target = m_txtForename;
        break;
    case SignUpField::Surname:
        target = m_txtSurname;
        break;
    case SignUpField::Password:
        target = m_txtPassword.at(0);
        break;
    case SignUpField::PasswordConfirmation:
        target = m_txtPassword.at(1);
        break;
    case SignUpField::Email:
        target = m_txtEmail;
        break;
    // None, or any value not listed, leaves the focus where it is.
    case SignUpField::None:
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void frmNewUser::cmdSignUpClicked() {
    if (m_busy)
        return;
    ClientCore& core = m_services.core;
    SessionState& state = core.state();
    if (m_portraitBrowsed)
        state.PlayerPictureNumber = static_cast<std::int16_t>(m_strip->SelectedPortrait());

    SubmitInput input;
    input.forename = m_txtForename->text();
    input.surname = m_txtSurname->text();
    input.password = m_txtPassword.at(0)->text();
    input.confirmation = m_txtPassword.at(1)->text();
    input.email = m_txtEmail->text();
    input.raceChosen = m_character->CheckValidRace();
    input.playerDetailsMode = m_playerDetailsWindow;
    // An empty internetAvailable callback counts as no internet.
    input.internetAvailable = m_services.internetAvailable && m_services.internetAvailable();
    if (const auto problem = firstSubmitProblem(input)) {
        // The busy count is raised around the message, so a cancel clicked during it waits for
        // finishBusy.
        ++m_busy;
        tell(problem->message);
        focusField(problem->focus);
        finishBusy();
        return;
    }

    m_services.lobby.txtUsername()->setText(m_txtUsrName->text());
    m_services.lobby.txtPassword()->setText(m_txtPassword.at(0)->text());
    m_services.lobby.pctPlayerImage()->showPortrait(state.PlayerPictureNumber);

    // Busy for the whole send, so a cancel only sets m_cancelPending, which also stops the
    // connection attempts.
    ++m_busy;
    m_cmdSignUp->setEnabled(false);
    const bool sent = m_playerDetailsWindow ? UpdateUserInfo(record()) : NewUserSignUp(record());
    m_cmdSignUp->setEnabled(true);
    --m_busy;
    if (core.shell().hasEnded())
        return;
    // m_busy is already back to zero here, so finishBusy does not lower it. It clears the pending
    // cancel and asks to close.
    if (m_cancelPending) {
        finishBusy();
        return;
    }
    if (sent) {
        emit closeRequested();
        return;
    }
    // A failed send hides the window without asking to close it.
    core.infoList().addLine(QStringLiteral("Not Connected"), true);
    hide();
}

bool frmNewUser::NewUserSignUp(SignUpRecord r) {
    // The pending cancel is the stop test, so a cancel while connecting ends the attempts and the
    // sign-up returns false.
    if (!m_services.signUp.connect([this] { return m_cancelPending; }))
        return false;
    // The lobby shows the rolled statistics only once a connection is made, and before the line is
    // written. A missing label is skipped.
    const auto statistics = m_character->statisticTexts();
    for (size_t i = 0; i < statistics.size(); ++i) {
        if (QLabel* label =
                m_services.lobby.panelLabel(QString::fromLatin1(LobbyStatisticLabels[i])))
            label->setText(statistics[i]);
    }
    return m_services.signUp.sendNewUser(std::move(r));
}

bool frmNewUser::UpdateUserInfo(SignUpRecord r) {
    // No connection is attempted for an update. It is written on whatever link is open.
    return m_services.signUp.sendUpdate(std::move(r));
}

void frmNewUser::tell(const QString& message) {
    m_services.core.dialogs().showMessage(message);
    // The message belongs to the lobby; the keyboard belongs back here.
    if (isVisible())
        activateWindow();
}

void frmNewUser::cmdCancelClicked() {
    // A click that comes while the window waits (connecting, sliding
    // portraits, a message) is acted on when the wait is over.
    if (m_busy) {
        m_cancelPending = true;
        return;
    }
    emit closeRequested();
}

void frmNewUser::finishBusy() {
    // Never drops below zero. A pending cancel is carried out only when the last busy step ends.
    if (m_busy > 0)
        --m_busy;
    if (m_busy == 0 && m_cancelPending) {
        m_cancelPending = false;
        emit closeRequested();
    }
}

bool frmNewUser::eventFilter(QObject* watched, QEvent* event) {
    // Focus in and out of any filtered box changes its highlight. The event is always passed on,
    // so it is never swallowed here.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusIn) {
        HighlightField(field);
    } else if (field && event->type() == QEvent::FocusOut) {
        UnhighlightField(field);
        // Switching to another program is not leaving the box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Checked once the focus has settled: a message box in the middle
            // of a focus change would lose the focus it sets.
            // Leaving twice before the check runs is checked once.
            if (field == m_txtPassword.at(1) && !m_passwordCheckQueued) {
                m_passwordCheckQueued = true;
                QTimer::singleShot(0, this, &frmNewUser::passwordBoxLeft);
            } else if (field == m_txtEmail && !m_emailCheckQueued) {
                m_emailCheckQueued = true;
                QTimer::singleShot(0, this, &frmNewUser::emailBoxLeft);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmNewUser::passwordBoxLeft() {
    // Cleared first, so a later leave can queue the check again.
    m_passwordCheckQueued = false;
    if (!passwordsConflict(m_txtPassword.at(0)->text(), m_txtPassword.at(1)->text()))
        return;
    ++m_busy;
    tell(QStringLiteral("Your passwords don't match!"));
    // Both boxes are cleared on a mismatch, so the player types the password and its confirmation
    // again from the first box.
    m_txtPassword.at(0)->clear();
    m_txtPassword.at(1)->clear();
    m_txtPassword.at(0)->setFocus(Qt::OtherFocusReason);
    finishBusy();
}

void frmNewUser::emailBoxLeft() {
    m_emailCheckQueued = false;
    // Only the lack of "@" is tested, and the text is left as typed.
    if (!emailLacksAt(m_txtEmail->text()))
        return;
    ++m_busy;
    tell(QStringLiteral("Please enter a valid Email Address"));
    finishBusy();
}

void frmNewUser::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), style::colour(style::Colour::Ground));
    else
        painter.drawPixmap(rect(), m_background);
    // Dark panes keep the text readable over the picture.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(style::colour(style::Colour::Edge));
    painter.setBrush(style::colour(style::Colour::Veil));
    // With the layout numbers, detailsBottom is 44 + 350 + 4 = 398. The details pane is then 296
    // wide and 360 high.
    const int detailsBottom = DetailsTop + 14 * RowHeight + 4;
    painter.drawRoundedRect(QRect(DetailsLeft - 6, DetailsTop - 6, CaptionWidth + FieldWidth + 12,
                                  detailsBottom - DetailsTop + 6),
                            6, 6);
    painter.drawRoundedRect(CharacterArea.adjusted(-6, -6, 6, 6), 6, 6);
    // Spans from 4 pixels left of Back to 4 pixels right of Next: right() is x + width - 1, hence
    // the extra 9.
    painter.drawRoundedRect(QRect(m_cmdBack->x() - 4, StripArea.y() - 4,
                                  m_cmdNext->geometry().right() - m_cmdBack->x() + 9,
                                  m_strip->height() + 8),
                            6, 6);
    // Borderless windows need an edge of their own.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(style::colour(style::Colour::EdgeBright));
    // Shrunk by one pixel so the outline is drawn inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace gloomveil
