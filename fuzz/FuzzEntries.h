// The fuzz targets' entry functions. The fuzzer calls them in the fuzz build;
// tst_fuzz_inputs replays the corpus and the regression inputs through the
// same functions in the other builds.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace gloomveil::fuzz {

/// The client's whole inbound road: the input's first four bytes choose the
/// sizes of the reads the rest is cut into (0 first: one read); the reads
/// go through framing, inflation, the queue and bulk payloads, and the
/// dispatcher runs every text at once, into the real modules and windows.
/// -1 (run, but not kept in the corpus) when the input ended the session.
int clientInbound(const std::uint8_t* data, std::size_t size);

/// Every text a client can send, through the reference server's command
/// table with a real world and store: the first byte chooses the sender (a
/// player in the world, or a connection that has not logged in), the rest
/// is cut at "#" as the server cuts a client's bytes.
int serverTexts(const std::uint8_t* data, std::size_t size);

/// The file readers that take bytes from disk: the first byte chooses the
/// picture signature check (key, signature, picture) or the shooter's level
/// file.
int fileReaders(const std::uint8_t* data, std::size_t size);

/// The keywords and separators of each target, one libFuzzer dictionary
/// entry a line, read from the tables the program registers at start-up.
QByteArray clientDictionary();
QByteArray serverDictionary();

/// One input per keyword, named after it: the seeds of each target that
/// follow the tables as the dictionaries do.
QMap<QString, QByteArray> clientKeywordSeeds();
QMap<QString, QByteArray> serverKeywordSeeds();

/// Drops the client and the server the entries keep between inputs; a test
/// calls it while its application still exists.
void releaseTargets();

} // namespace gloomveil::fuzz
