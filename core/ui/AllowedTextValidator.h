#pragma once

#include <QValidator>

namespace gloomveil {

/// Keeps the protocol's separator characters, and characters that have no
/// single-byte form, out of a field whose text is sent to the server. A
/// refused keystroke (or paste) changes nothing.
class AllowedTextValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace gloomveil
