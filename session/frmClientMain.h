#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;

namespace gloomveil {

class InformationList;
class MotionSettings;
class PortraitPanel;
class StatusLamp;
class TitleAnimation;
struct SessionState;

/// The main window and lobby: login fields and buttons, the information
/// list, the status lamp, the title animation and the player panel. It shows
/// state and reports the player's actions; the session flow decides.
class frmClientMain : public QWidget {
    Q_OBJECT
public:
    /// What the window needs from the rest of the program.
    struct Services {
        SessionState& state;
        InformationList& infoList;
        const MotionSettings& motion;
        std::function<void(const QString&)> playSound; // one-shot, never throws
        std::function<void(bool)> showChatWindow;      // shown (true) or hidden
    };

    static constexpr int WidthTwips = 12020;
    static constexpr int HeightTwips = 9060;

    explicit frmClientMain(Services services, QWidget* parent = nullptr);
    ~frmClientMain() override;

    /// Focus colours of the login fields.
    void GotFocus(QWidget* field);
    void LostFocus(QWidget* field);

    /// Reveals (true) or hides (false) the player panel in stages.
    void ShowControls(bool visible);

    void setBackgroundPicture(const QString& path);
    /// Sizes the window to the lobby's 12020 x 9060 twips.
    void applyLobbySize();

    QLineEdit* txtUsername() const { return m_txtUsername; }
    QLineEdit* txtPassword() const { return m_txtPassword; }
    QPushButton* cmdConnect() const { return m_cmdConnect; }
    QPushButton* cmdNewUser() const { return m_cmdNewUser; }
    QPushButton* cmdDisconnect() const { return m_cmdDisconnect; }
    QPushButton* cmdQuit() const { return m_cmdQuit; }
    QPushButton* cmdStartGame() const { return m_cmdStartGame; }
    QPushButton* cmdPlayerDetails() const { return m_cmdPlayerDetails; }
    QPushButton* cmdWhatsNew() const { return m_cmdWhatsNew; }
    QListWidget* lstInfo() const { return m_lstInfo; }
    StatusLamp* LED1() const { return m_led; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QLabel* lblTime() const { return m_lblTime; }
    TitleAnimation* AVIPlayer() const { return m_animation; }
    PortraitPanel* pctPlayerImage() const { return m_portrait; }
    QLabel* lblPlayerName() const { return m_lblPlayerName; }
    /// A label of the panel by its name ("lblGoldDesc", "LabelShow(3)").
    QLabel* panelLabel(const QString& name) const;

signals:
    void connectClicked();
    void newUserClicked();
    void disconnectClicked();
    void quitClicked();
    void startGameClicked();
    void playerDetailsClicked();
    void whatsNewClicked();
    /// The window is being closed by other means than Quit; the flow decides.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupLogin();
    void setupPanel();
    void setupLobby();
    void showInfoLines();

    QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& at);
    void setShown(const QList<QWidget*>& widgets, bool visible);
    void pause();
    void tick();

    Services m_services;
    QString m_backgroundPath;
    QPixmap m_background; // the picture at the window's size

    QLineEdit* m_txtUsername = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    QPushButton* m_cmdConnect = nullptr;
    QPushButton* m_cmdNewUser = nullptr;
    QPushButton* m_cmdDisconnect = nullptr;
    QPushButton* m_cmdQuit = nullptr;
    QPushButton* m_cmdStartGame = nullptr;
    QPushButton* m_cmdPlayerDetails = nullptr;
    QPushButton* m_cmdWhatsNew = nullptr;
    QListWidget* m_lstInfo = nullptr;
    StatusLamp* m_led = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblTime = nullptr;
    TitleAnimation* m_animation = nullptr;
    PortraitPanel* m_portrait = nullptr;
    QFrame* m_outline = nullptr;
    QLabel* m_lblPlayerName = nullptr;
    QList<QLabel*> m_labelShow; // LabelShow(0) to LabelShow(14)
};

} // namespace gloomveil
