#pragma once

#include <QString>

namespace gloomveil {

/// The program's version as the server reads it: "000100090000" for 1.9.0.
QString versionForServer();
/// "Gloomveil - v1.9.0".
QString programCaption();

/// "HI:~V" VERSION "#".
QString versionCheckText();
/// "LOGIN:" USER "~" PASSWORD "~NoClear~V" VERSION "#", or the "~clear~V"
/// form that ends another session. User and password are trimmed and
/// upper-cased here.
QString loginText(const QString& user, const QString& password, bool clearOtherSession);

/// The first line of ip.txt as the server host: the line as read, or the
/// default host when it is blank.
QString serverHostFromIpFile(const QString& firstLine, const QString& defaultHost);

} // namespace gloomveil
