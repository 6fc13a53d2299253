/*
 * Checks the sign-up form in a fixed order and reports the first failure, with its message and the
 * field to focus. Blankness and password matching both trim first, and the password comparison
 * ignores case.
 */
#include "SignUpChecks.h"

#include "Conversions.h"

namespace gloomveil {

namespace {

bool blank(const QString& text) {
    return TrimOrEmpty(text).isEmpty();
}

} // namespace

bool passwordsMatch(const QString& password, const QString& confirmation) {
    return TrimOrEmpty(password).compare(TrimOrEmpty(confirmation), Qt::CaseInsensitive) == 0;
}

bool passwordsConflict(const QString& password, const QString& confirmation) {
    // A blank box is never a conflict here, but firstSubmitProblem still catches a blank
    // confirmation against a filled password, because the two do not match.
    return !blank(password) && !blank(confirmation) && !passwordsMatch(password, confirmation);
}

bool emailLacksAt(const QString& email) {
    // Only the presence of "@" anywhere in the text is checked, and a blank box is not flagged.
    return !blank(email) && !email.contains(QLatin1Char('@'));
}

std::optional<SubmitProblem> firstSubmitProblem(const SubmitInput& in) {
    if (blank(in.forename))
        return SubmitProblem{QStringLiteral("Please enter a Forename"), SignUpField::Forename};
    if (blank(in.surname))
        return SubmitProblem{QStringLiteral("Please enter a Surname"), SignUpField::Surname};
    if (blank(in.password))
        return SubmitProblem{QStringLiteral("Please enter a Password"), SignUpField::Password};
    if (!passwordsMatch(in.password, in.confirmation))
        return SubmitProblem{QStringLiteral("Password Confirmation Mis-match"),
                             SignUpField::PasswordConfirmation};
    if (blank(in.email))
        return SubmitProblem{QStringLiteral("Please enter an Email address"), SignUpField::Email};
    // The race check is skipped in Player Details mode, and the internet check runs only after
    // every field check has passed.
    if (!in.raceChosen && !in.playerDetailsMode)
        return SubmitProblem{QStringLiteral("Please select a Charater Race"), SignUpField::None};
    if (!in.internetAvailable)
        return SubmitProblem{QStringLiteral("Please connect to the internet\rprior to connecting"),
                             SignUpField::None};
    return std::nullopt;
}

} // namespace gloomveil
