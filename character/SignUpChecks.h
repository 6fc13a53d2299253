#pragma once

#include <QString>

#include <optional>

namespace gloomveil {

/// The fields a failed check puts the focus in.
enum class SignUpField { None, Forename, Surname, Password, PasswordConfirmation, Email };

/// What the submit checks look at.
struct SubmitInput {
    QString forename;
    QString surname;
    QString password;
    QString confirmation;
    QString email;
    bool raceChosen = false;
    bool playerDetailsMode = false;
    bool internetAvailable = false;
};

/// A failed check: the message for the player and where the focus goes.
struct SubmitProblem {
    QString message;
    SignUpField focus = SignUpField::None;

    friend bool operator==(const SubmitProblem&, const SubmitProblem&) = default;
};

/// The first check that fails, in the order the player meets them; nothing
/// when the sign-up may be sent.
std::optional<SubmitProblem> firstSubmitProblem(const SubmitInput& input);

/// Equal after trimming, ignoring case.
bool passwordsMatch(const QString& password, const QString& confirmation);

/// What leaving the confirmation box finds: true when both boxes hold text
/// that does not match.
bool passwordsConflict(const QString& password, const QString& confirmation);

/// What leaving the e-mail box finds: true when it holds text without "@".
bool emailLacksAt(const QString& email);

} // namespace gloomveil
