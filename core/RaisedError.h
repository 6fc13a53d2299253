#pragma once

#include <QString>

#include <cstdint>
#include <exception>

namespace gloomveil {

/// An error raised by a library-like operation: a number, the operation that
/// raised it and a description, as the user sees them in error reports.
class RaisedError : public std::exception {
public:
    RaisedError(std::int32_t number, QString source, QString description)
        : m_number(number)
        , m_source(std::move(source))
        , m_description(std::move(description)) {}

    /// Errors of our own operations carry 0x80040000 plus a small code.
    static std::int32_t objectErrorNumber(int code) {
        return static_cast<std::int32_t>(0x80040000u + static_cast<std::uint32_t>(code));
    }

    std::int32_t number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return "gloomveil::RaisedError"; }

private:
    std::int32_t m_number;
    QString m_source;
    QString m_description;
};

/// The run-time's own error numbers that our conversions raise.
namespace runtime_error {
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t OutOfMemory = 7;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t InternalError = 51;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t PathNotFound = 76;
} // namespace runtime_error

RaisedError overflowError(const QString& source);
RaisedError typeMismatchError(const QString& source);

} // namespace gloomveil
