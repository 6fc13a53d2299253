#pragma once

#include "GroupBook.h"
#include "SqliteFile.h"

namespace gloomveil::server {

/// Clans: kept in the data folder's SQLite file (tables `clans` and
/// `clan_members`), so a clan outlives restarts. Each change is one
/// transaction.
class ClanStore : public GroupBook {
public:
    explicit ClanStore(const QString& dataFolder);
    ~ClanStore() override;
    ClanStore(const ClanStore&) = delete;
    ClanStore& operator=(const ClanStore&) = delete;

    bool open(QString* error);

    std::optional<Group> groupOf(const QString& member) const override;
    std::optional<Group> group(const QString& name) const override;
    bool create(const QString& name, const QString& leader) override;
    bool join(const QString& name, const QString& member) override;
    bool leave(const QString& member) override;

private:
    SqliteFile m_file;
};

} // namespace gloomveil::server
