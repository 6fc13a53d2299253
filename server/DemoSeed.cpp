/*
 * Reads an INI file with one group per account and creates each account the store lacks. It fills
 * a sign-up record from the group's keys, runs it through the same sign-up checks as a new player,
 * and creates it under the origin "seed".
 */
#include "DemoSeed.h"

#include "AccountStore.h"
#include "CharacterRules.h"
#include "ClientTexts.h"

#include <QFileInfo>
#include <QSettings>

namespace gloomveil::server {

int seedAccounts(AccountStore& store, const QString& iniFile, QString* error) {
    // A missing file overwrites error; later problems are appended to it, one line each.
    if (!QFileInfo::exists(iniFile)) {
        *error = QStringLiteral("no such file: ") + iniFile;
        return 0;
    }
    QSettings ini(iniFile, QSettings::IniFormat);
    int created = 0;
    for (const QString& group : ini.childGroups()) {
        ini.beginGroup(group);
        const auto value = [&](const char* key) {
            return ini.value(QLatin1String(key)).toString();
        };
        SignUpRecord r;
        r.userName = normalisedCredential(group);
        // The group's name and password go through the same normalising as login credentials, so
        // seeded accounts can be logged into like any other.
        r.password = normalisedCredential(value("password"));
        r.forename = value("forename");
        r.surname = value("surname");
        r.email = value("email");
        r.country = value("country");
        r.birthday = value("birthday");
        r.newsletter = false;
        r.className = value("class");
        r.race = value("race");
        r.portrait = value("portrait").toInt();
        // Statistics are built in the order charm, constitution, intelligence, strength, wisdom,
        // dexterity; a missing key reads as 0.
        r.statistics = Statistics{value("charm").toInt(),        value("constitution").toInt(),
                                  value("intelligence").toInt(), value("strength").toInt(),
                                  value("wisdom").toInt(),       value("dexterity").toInt()};
        ini.endGroup();
        // An account already stored is skipped without a report and is not counted, so running the
        // seed twice creates nothing new.
        if (store.exists(r.userName))
            continue;
        if (const std::optional<QString> problem = signUpProblem(r)) {
            *error += group + QStringLiteral(": ") + *problem + QLatin1Char('\n');
            continue;
        }
        // Only a result of Created is counted; any other result is dropped without a report.
        if (store.createAccount(r, QStringLiteral("seed")) == AccountStore::CreateResult::Created)
            ++created;
    }
    return created;
}

} // namespace gloomveil::server
