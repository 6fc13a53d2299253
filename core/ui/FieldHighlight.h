#pragma once

class QWidget;

namespace gloomveil {

/// Entry-field focus colours: dark blue on light blue while focused.
void HighlightField(QWidget* field);
/// Back to dark red on white when the field loses the focus.
void UnhighlightField(QWidget* field);

} // namespace gloomveil
