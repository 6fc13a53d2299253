#pragma once

#include "BackgroundDialog.h"
#include "SignUpChecks.h"
#include "SignUpRecord.h"
#include "StatisticsRoll.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gloomveil {

class CharacterPanel;
class ClickableLabel;
class ClientCore;
class MotionSettings;
class PortraitStrip;
class SignUpController;
class frmClientMain;

/// The sign-up window ("New User Sign Up"): a new account with its
/// character, or, in `PlayerDetailsMode`, the logged-in player's details.
/// It checks and sends; the sign-up flow slides it in and out.
class frmNewUser : public QWidget {
    Q_OBJECT
public:
    struct Services {
        ClientCore& core;
        frmClientMain& lobby;
        const MotionSettings& motion;
        SignUpController& signUp;                  // what is sent, and the connection
        ResourcePictureLoader pictures;            // verified Resources pictures
        std::function<QPixmap(int)> smallPortrait; // the image store's small portraits
        QPixmap dice;
        std::function<void(const QString&)> playSound; // never throws
        UnitRandom random;
        std::function<bool()> internetAvailable; // `CheckConnection3`
    };

    /// Builds the window and runs its load step for the current mode.
    explicit frmNewUser(Services services, QWidget* parent = nullptr);
    ~frmNewUser() override;

    /// Fields 1 to 17 and the statistics as the window holds them now.
    SignUpRecord record() const;

    /// Through the sign-up controller: connects if needed and sends the
    /// NEWUSER line. False when no connection could be made or the line could
    /// not be written.
    bool NewUserSignUp(SignUpRecord record);
    /// Through the sign-up controller: the USERUPDATE line.
    bool UpdateUserInfo(SignUpRecord record);
    void MoveAllPics(const QString& sDirection);

    /// Player Details: the personal details kept from PLAYERDETAILS, the
    /// lobby's statistics, the user name.
    void fillPlayerDetails(const QStringList& details, const QString& userName);
    /// Where the focus goes when the window opens.
    void applyOpeningFocus();

    int ShownPicture() const { return m_shownPicture; }
    bool PortraitBrowsed() const { return m_portraitBrowsed; }
    bool isPlayerDetailsWindow() const { return m_playerDetailsWindow; }

    QLineEdit* txtUsrName() const { return m_txtUsrName; }
    QLineEdit* txtPassword(int i) const { return m_txtPassword.value(i); }
    QLineEdit* txtForename() const { return m_txtForename; }
    QLineEdit* txtSurname() const { return m_txtSurname; }
    QLineEdit* txtAddress(int n) const { return m_txtAddress.value(n - 1); }
    QLineEdit* txtPostCode() const { return m_txtPostCode; }
    QLineEdit* txtEmail() const { return m_txtEmail; }
    QComboBox* cboCountry() const { return m_cboCountry; }
    QDateEdit* dtpBirthday() const { return m_dtpBirthday; }
    QCheckBox* chkNewsletter() const { return m_chkNewsletter; }
    ClickableLabel* lblNewsLetter() const { return m_lblNewsLetter; }
    QLabel* pctImage() const { return m_pctImage; }
    QPushButton* cmdBack() const { return m_cmdBack; }
    QPushButton* cmdNext() const { return m_cmdNext; }
    QPushButton* cmdSignUp() const { return m_cmdSignUp; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }
    PortraitStrip& portraits() const { return *m_strip; }
    CharacterPanel& character() const { return *m_character; }

signals:
    /// Sent or cancelled: the window should slide out and close.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupDetails();
    void setupPortraits();
    void setupButtons();
    QLineEdit* addField(const char* name, const char* caption, int row);
    void Load();
    void showLargePicture(int number);

    void cmdNextClicked();
    void portraitClicked(int n);
    /// Slides the strip to portrait n and shows it large.
    void choosePortrait(int n);
    void enablePortraitButtons();
    void cmdBackClicked();
    void cmdSignUpClicked();
    void cmdCancelClicked();
    void passwordBoxLeft();
    void emailBoxLeft();
    void focusField(SignUpField field);
    /// A message for the player; the window takes the keyboard back after.
    void tell(const QString& message);
    void finishBusy();

    Services m_services;
    QPixmap m_background;
    bool m_playerDetailsWindow = false;
    int m_shownPicture = 1;
    bool m_portraitBrowsed = false;
    int m_busy = 0;
    bool m_cancelPending = false;
    bool m_passwordCheckQueued = false;
    bool m_emailCheckQueued = false;

    QLineEdit* m_txtUsrName = nullptr;
    QList<QLineEdit*> m_txtPassword;
    QLineEdit* m_txtForename = nullptr;
    QLineEdit* m_txtSurname = nullptr;
    QList<QLineEdit*> m_txtAddress;
    QLineEdit* m_txtPostCode = nullptr;
    QLineEdit* m_txtEmail = nullptr;
    QComboBox* m_cboCountry = nullptr;
    QDateEdit* m_dtpBirthday = nullptr;
    QCheckBox* m_chkNewsletter = nullptr;
    ClickableLabel* m_lblNewsLetter = nullptr;
    QLabel* m_pctImage = nullptr;
    QPushButton* m_cmdBack = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdSignUp = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    PortraitStrip* m_strip = nullptr;
    CharacterPanel* m_character = nullptr;
};

} // namespace gloomveil
