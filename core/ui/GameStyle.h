#pragma once

#include <QColor>
#include <QString>

namespace gloomveil::style {

/// The game's colours, named for what they are used for. Every window's
/// style sheet takes its colours from here, so the game has one look and
/// every text stands on a ground it can be read on.
enum class Colour {
    Ground,            // window grounds
    Panel,             // dialog grounds
    Well,              // transcript boxes, grids, progress troughs
    Field,             // edit boxes on a dark ground
    Veil,              // a translucent dark pane over a picture
    Edge,              // frames of boxes and panes
    EdgeBright,        // frames of buttons and dialogs
    Gold,              // outlines, highlights, the chosen button's ground
    Title,             // headings, focus frames
    Caption,           // captions beside values
    Text,              // body text
    Bright,            // values and messages
    Muted,             // small print (version, clock)
    ButtonText,        // button captions
    ButtonTop,         // a button's gradient, top
    ButtonBottom,      // a button's gradient, bottom
    ButtonHoverTop,    // the same under the pointer
    ButtonHoverBottom, //
    DisabledText,      // a disabled control's caption
    DisabledEdge,      // its frame
    DisabledGround,    // its ground
    Selection,         // selected rows and text
    Alert,             // the ground of a button that asks for attention
    AlertText,         // its caption
    HealthBar,         // the filled part of the game screen's bars
    ManaBar,           //
    StaminaBar,        //
    ExperienceBar,     //
    PowerBar,          // attack and defence
};

QColor colour(Colour which);

/// The contrast ratio of two colours as the accessibility guidelines measure
/// it: 1 (none) to 21 (black on white). Body text wants 4.5.
double contrastRatio(const QColor& a, const QColor& b);

/// A colour the server chose (pure blue, say) as it can be read on the
/// ground: moved towards white on a dark ground, black on a light one, just
/// far enough to reach the minimum ratio; unchanged when it reads already.
QColor readableOn(const QColor& text, const QColor& ground, double minimum = 4.5);

/// A style sheet written with the colours' names in lower camel case after
/// "@" ("QLabel { color: @text; }"), with the game's colours put in.
QString themed(const QString& sheet);

/// The one button style: normal, under the pointer, with the focus, chosen
/// (checked) and disabled; for QPushButton, or for the widgets the selector
/// names (the message dialog's answers are labels).
QString buttonRules(const QString& selector = QStringLiteral("QPushButton"));

/// Edit boxes, drop-downs and scroll bars on a dark ground; a password
/// shows "*".
QString fieldRules();

/// A dialog of its own (a message box, the news): its ground, its text,
/// buttons and boxes, readable whatever window it belongs to.
QString dialogSheet();

} // namespace gloomveil::style
