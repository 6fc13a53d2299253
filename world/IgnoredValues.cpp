/*
 * Gathers out-of-range server values into one report line. add counts every value but keeps only
 * the first three, each cut to 16 characters plus "..."; lines then adds " and N more" for the
 * rest, so five values show three and " and 2 more".
 */
#include "IgnoredValues.h"

namespace gloomveil {

namespace {

// Enough to recognise the values; a line of the list stays short.
constexpr qsizetype ShownValues = 3;
constexpr qsizetype ShownLength = 16;

} // namespace

IgnoredValues::IgnoredValues(QString what)
    : m_what(std::move(what)) {}

void IgnoredValues::add(QStringView value) {
    if (m_first.size() < ShownValues)
        m_first.append(value.size() > ShownLength ? value.left(ShownLength).toString() + QStringLiteral("...")
                                                  : value.toString());
    ++m_count;
}

QStringList IgnoredValues::lines(const QString& keyword) const {
    if (m_count == 0)
        return {};
    QString line = keyword + QStringLiteral(": ") + m_what + QStringLiteral(" ignored: ") +
                   m_first.join(QStringLiteral(", "));
    if (m_count > m_first.size())
        line += QStringLiteral(" and %1 more").arg(m_count - m_first.size());
    return {line};
}

} // namespace gloomveil
