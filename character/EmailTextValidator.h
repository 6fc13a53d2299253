#pragma once

#include <QValidator>

namespace gloomveil {

/// The e-mail box's filter: the separators and characters without a
/// single-byte form are refused as everywhere, except "@".
class EmailTextValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace gloomveil
