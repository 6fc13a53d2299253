#pragma once

#include "frmNewUser.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace gloomveil {

/// Opens the sign-up window over the lobby, for a new account (New User)
/// or for the player's own details (Player Details), and closes it again
/// with the chat window back on its personal panel.
class NewUserFlow : public QObject {
    Q_OBJECT
public:
    struct Parts {
        frmNewUser::Services window;
        std::function<void()> hideChat; // panel flags cleared, window hidden
        std::function<void(int left, int top)> showPersonalChat; // twips
    };

    explicit NewUserFlow(Parts parts, QObject* parent = nullptr);
    ~NewUserFlow() override;

    /// The lobby's "New User" button.
    void openNewUser();
    /// The lobby's "Player Details" button.
    void openPlayerDetails();

    /// The window while it is loaded (shown, or hidden after a failed
    /// submit); null otherwise.
    frmNewUser* window() const { return m_window; }

private:
    frmNewUser* loadWindow(bool playerDetails);
    void slideIn();
    void closeWindow();
    void playSound(const QString& name);

    Parts m_parts;
    QPointer<frmNewUser> m_window;
};

} // namespace gloomveil
