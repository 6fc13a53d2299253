#pragma once

#include <QString>

namespace gloomveil {

/// What MYDETAILS says of the logged-in player: the lobby shows class and
/// race; the name is not compared with anything.
struct MyDetails {
    QString name;
    QString className;
    QString race;

    friend bool operator==(const MyDetails&, const MyDetails&) = default;
};

/// Parses the arguments of MYDETAILS: 24 fields, each ended by "~" and
/// trimmed. Raises RaisedError when a field's "~" is missing.
MyDetails parseMyDetails(const QString& arguments);

} // namespace gloomveil
