#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace gloomveil::server {

/// A clan or a party: its name as created, its leader and its members in
/// the order they joined (the leader among them). Names are players' names
/// as the server spells them (upper-case).
struct Group {
    QString name;
    QString leader;
    QStringList members;
};

/// Where one kind of group is kept. A player belongs to at most one group
/// of a kind; group names are unique whatever their case. A group goes with
/// its last member; a leader who leaves hands the lead to the member who
/// joined next.
class GroupBook {
public:
    virtual ~GroupBook() = default;

    virtual std::optional<Group> groupOf(const QString& member) const = 0;
    virtual std::optional<Group> group(const QString& name) const = 0;
    /// False when the name is taken or the leader already belongs to one.
    virtual bool create(const QString& name, const QString& leader) = 0;
    /// False when the group is gone or the player already belongs to one.
    virtual bool join(const QString& name, const QString& member) = 0;
    /// False when the player belongs to none.
    virtual bool leave(const QString& member) = 0;
};

/// Parties: they last only while their members are online, so memory is
/// where they live.
class PartyBook : public GroupBook {
public:
    std::optional<Group> groupOf(const QString& member) const override;
    std::optional<Group> group(const QString& name) const override;
    bool create(const QString& name, const QString& leader) override;
    bool join(const QString& name, const QString& member) override;
    bool leave(const QString& member) override;

private:
    QList<Group> m_groups;
    QHash<QString, QString> m_groupOf; // member -> group name upper-cased
};

} // namespace gloomveil::server
