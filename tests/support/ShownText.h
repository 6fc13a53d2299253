// What a control puts in front of the player, read the way the control
// reads its own text: as characters, or as markup it renders.
#pragma once

#include <QString>

#include <memory>

class QModelIndex;
class QTextDocument;
class QWidget;

namespace gloomveil::test {

struct Shown {
    /// What is laid out on screen; empty when nothing is shown.
    std::shared_ptr<QTextDocument> document;
    /// The control read its text as markup.
    bool asMarkup = false;

    /// The characters on screen.
    QString text() const;
};

/// A label, button, text box, edit line, message box, progress bar or a
/// painted cell that keeps its text in the property "Text".
Shown shownBy(const QWidget* control);
/// Hovers over the control as the pointer does and reads the tip window.
Shown shownToolTip(QWidget* control);
/// A grid, list or tree cell as the standard delegate draws it.
Shown shownCell(const QModelIndex& index);
/// A window's title bar.
Shown shownTitle(const QWidget* window);

/// Empty when text is on screen character for character and no markup in
/// it took effect; otherwise what the player sees instead.
QString literalFault(const Shown& shown, const QString& text);

} // namespace gloomveil::test
