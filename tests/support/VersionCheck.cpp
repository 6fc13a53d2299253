/*
 * Fixed version digits, and the hello built from them, for tests that compare the client's bytes.
 */
#include "VersionCheck.h"

namespace gloomveil::test {

QByteArray clientVersionDigits() {
    return QByteArrayLiteral("000100090000");
}

QByteArray versionCheckHello() {
    return "HI:~V" + clientVersionDigits() + '#';
}

} // namespace gloomveil::test
