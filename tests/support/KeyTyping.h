#pragma once

#include <QString>

class QWidget;

namespace gloomveil::test {

/// Types each character as a key press carrying that text, as a keyboard
/// layout would deliver it (QTest's key clicks know only ASCII).
void typeText(QWidget* widget, const QString& text);

} // namespace gloomveil::test
