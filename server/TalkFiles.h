#pragma once

#include "TalkData.h"
#include "World.h"

#include <QString>

#include <optional>

namespace gloomveil::server {

/// Answer numbers the client can hold, and task ids.
inline constexpr int MaxAnswerNumber = 99999;
inline constexpr int MaxTaskId = 999;

/// Reads thieves.txt, conversations.txt and tasks.txt from the world folder
/// (each may be missing: a world without them); checked against the world's
/// characters and items. Nothing, with the file, line and reason in error,
/// when a line is wrong.
std::optional<TalkData> readTalkData(const QString& folder, const World& world, QString* error);

// The single files' readers, each given the file's text; on a fault they
// return false with "line N: reason" in error. Tasks are read after the
// conversations whose nodes they name.
bool readThievesFile(const QString& text, const World& world, TalkData& talk, QString* error);
bool readConversationsFile(const QString& text, const World& world, TalkData& talk,
                           QString* error);
bool readTasksFile(const QString& text, const World& world, TalkData& talk, QString* error);

} // namespace gloomveil::server
