#pragma once

#include "GroupRules.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QPushButton;
class QTableWidget;
class QWidget;

namespace gloomveil {

/// The membership controls of the clan or the party panel of the chat
/// window: the member grid (`grdMyClan` / `grdMyParty`, one column of
/// names) and the create/join, invite, kick and leave/decline buttons. The
/// captions are the panel's state; the group controller reads and sets
/// them.
class GroupPanel : public QObject {
    Q_OBJECT
public:
    /// Creates the controls on panel, in its right-hand column.
    GroupPanel(GroupKind kind, QWidget& panel);

    GroupKind kind() const { return m_kind; }
    QTableWidget* memberGrid() const { return m_grid; }
    QPushButton* cmdCreate() const { return m_create; }
    QPushButton* cmdInvite() const { return m_invite; }
    QPushButton* cmdKick() const { return m_kick; }
    QPushButton* cmdLeave() const { return m_leave; }

    /// The member grid's rows, top to bottom.
    QStringList members() const;
    void setMembers(const QStringList& rows);
    void addMember(const QString& row);
    /// Removes every row that names the member (compared upper-cased); a
    /// row "NAME (Leader)" does not name NAME.
    void removeMember(const QString& name);
    int memberCount() const;

    /// The four buttons at once: create caption and whether each is on.
    void setButtons(const QString& createCaption, bool create, bool invite, bool kick, bool leave);

signals:
    void createClicked();
    void inviteClicked();
    void kickClicked();
    void leaveClicked();

private:
    GroupKind m_kind;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_invite = nullptr;
    QPushButton* m_kick = nullptr;
    QPushButton* m_leave = nullptr;
};

} // namespace gloomveil
