#pragma once

#include <QByteArray>

namespace gloomveil::test {

/// The version as this client writes it for the server ("000100090000"),
/// spelled out here so that a test notices when the client's bytes change.
QByteArray clientVersionDigits();

/// "HI:~V" and the version, as the client opens the version check.
QByteArray versionCheckHello();

} // namespace gloomveil::test
