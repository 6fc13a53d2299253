#pragma once

#include <QColor>
#include <QStringList>
#include <QTextEdit>

#include <cstdint>

namespace gloomveil {

/// The coloured description box: a read-only rich-text box showing plain
/// text, with pieces bold in red, green, yellow or blue. Beside the shown
/// text it keeps the same text with colour markers (the hidden rtb1) and the
/// coloured ranges read from it (the hidden lstPositions).
class DescriptionBox : public QTextEdit {
    Q_OBJECT
public:
    explicit DescriptionBox(QWidget* parent = nullptr);

    /// SetText(sDescription, lColour, true), ReadSourceText, PaintColours.
    void AddInfo(const QString& sDescription, std::int32_t lColour);

    /// Puts (bOverWrite) or appends the text: with its colour's markers
    /// around it in the marked text, alone in the shown text.
    void SetText(const QString& sText, std::int32_t lColour, bool bOverWrite);

    /// Reads the ranges of the marked text into the position list.
    void ReadSourceText();

    /// Shows everything plain black, then each listed range bold in its colour.
    void PaintColours();
    /// The ground the box is seen on: the colours of the text are painted so
    /// they can be read on it (the ranges keep the colours as sent).
    void setReadableGround(const QColor& ground) { m_ground = ground; }

    /// The hidden helpers, for the callers that look at them.
    const QString& rtb1() const { return m_rtb1; }
    const QStringList& lstPositions() const { return m_lstPositions; }

private:
    QColor m_ground; // invalid: colours painted as sent
    QString m_rtb1;
    QStringList m_lstPositions;
};

} // namespace gloomveil
