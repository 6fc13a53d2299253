#pragma once

#include "ClientTexts.h"
#include "InputLimits.h"

#include <QString>

#include <optional>

namespace gloomveil::server {

/// The longest user name the client lets a player type.
inline constexpr int MaxUserNameLength = limits::NameLength;
/// The portraits a character may have (the client's picture numbers).
inline constexpr int MaxPortrait = 52;

/// Why a user name cannot be an account name, or nothing when it can. Names
/// appear inside other commands' fields, so no separator may occur in them.
std::optional<QString> userNameProblem(const QString& name);

/// Why a sign-up cannot create this character, or nothing when it can: a
/// known class and a race that class allows, statistics the race can roll
/// (the tables shared with the client, CharacterTables), a portrait that
/// exists, a password.
std::optional<QString> signUpProblem(const SignUpRecord& record);

/// The health a new character starts with.
int startingHealth(const Statistics& statistics);
/// The gold a new character starts with.
inline constexpr int StartingGold = 100;

} // namespace gloomveil::server
