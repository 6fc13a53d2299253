#pragma once

#include "GameScreenChat.h"
#include "GroupRules.h"

#include <QObject>
#include <QString>

namespace gloomveil {

class CommandSender;
class GroupPanel;
class InformationList;
class SocialState;
class UserDialogs;
class frmChat;
struct SessionState;

/// One kind of group, clan or party: the panel's buttons, the membership
/// commands from the server and the lines the buttons prefill or send.
/// The two kinds are two instances of this class.
class GroupController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        GroupKind kind;
        SessionState& state;
        SocialState& social;
        frmChat& chat;
        CommandSender& sender;
        UserDialogs& dialogs;
        InformationList& infoList;
        const GameScreenChatLink& gameScreen;
    };

    explicit GroupController(Parts parts, QObject* parent = nullptr);

    // The panel's buttons.
    void pressCreate();
    void pressInvite();
    void pressKick();
    void pressLeave();

    // MYCLAN, CLANINVITE, ... and the party forms.
    void onMyGroup(const QString& text);
    void onInvite(const QString& text);
    void onJoin(const QString& text);
    void onDecline(const QString& text);
    void onKick(const QString& text);
    void onLeave(const QString& text);
    void onLeaveFail(const QString& text);

    /// Back to no group: grid emptied, "NO CLAN" shown, only create on. The
    /// player's group name is left as it is.
    void resetPanel();

private:
    GroupPanel& panel() const;
    int panelIndex() const;
    QString& currentName() const;
    QString& leaderName() const;
    QString& invitedName() const;
    void show(const QString& text);
    void appendTranscript(const QString& line);
    void clearInputAndTranscript();
    /// Puts a line into the panel's input box with its tail selected.
    void prefill(const QString& line, int selectionStart);
    bool isMe(const QString& name) const;

    Parts m_parts;
};

} // namespace gloomveil
