#pragma once

#include <QString>

namespace gloomveil::server {

class AccountStore;

/// Creates the accounts an INI file describes ([NAME] with password,
/// forename, surname, email, country, class, race, portrait and the six
/// statistics) when the store does not have them yet. Returns how many were
/// created; a malformed entry is reported in error and skipped.
int seedAccounts(AccountStore& store, const QString& iniFile, QString* error);

} // namespace gloomveil::server
