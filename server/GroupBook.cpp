/*
 * Keeps parties in memory. A list of groups in creation order is paired with a hash from each
 * member's name to his group's upper-cased name. Group names are matched without regard to case.
 * Member names are matched exactly as given.
 */
#include "GroupBook.h"

#include <algorithm>

namespace gloomveil::server {

std::optional<Group> PartyBook::groupOf(const QString& member) const {
    const auto found = m_groupOf.constFind(member);
    return found == m_groupOf.cend() ? std::nullopt : group(*found);
}

std::optional<Group> PartyBook::group(const QString& name) const {
    const auto found = std::find_if(m_groups.cbegin(), m_groups.cend(), [&](const Group& g) {
        return g.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == m_groups.cend() ? std::nullopt : std::optional<Group>(*found);
}

bool PartyBook::create(const QString& name, const QString& leader) {
    if (group(name) || m_groupOf.contains(leader))
        return false;
    m_groups.append({name, leader, {leader}});
    // The hash holds the upper-cased name so that leave can find the group by comparing
    // upper-cased names.
    m_groupOf.insert(leader, name.toUpper());
    return true;
}

bool PartyBook::join(const QString& name, const QString& member) {
    if (m_groupOf.contains(member))
        return false;
    for (Group& g : m_groups) {
        if (g.name.compare(name, Qt::CaseInsensitive) == 0) {
            // Appending keeps members in join order, which leave relies on when it passes the
            // lead.
            g.members.append(member);
            m_groupOf.insert(member, g.name.toUpper());
            return true;
        }
    }
    return false;
}

bool PartyBook::leave(const QString& member) {
    const auto found = m_groupOf.constFind(member);
    if (found == m_groupOf.cend())
        return false;
    const QString name = *found;
    m_groupOf.erase(found);
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        Group& g = m_groups[i];
        if (g.name.toUpper() != name)
            continue;
        g.members.removeAll(member);
        // The group is dropped with its last member. Otherwise a leaving leader hands the lead to
        // the earliest joiner still in it, since the leader was added first.
        if (g.members.isEmpty())
            m_groups.removeAt(i);
        else if (g.leader == member)
            g.leader = g.members.constFirst();
        break;
    }
    return true;
}

} // namespace gloomveil::server
