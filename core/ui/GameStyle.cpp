/*
 * Keeps the game's palette in one table and turns it into style sheets: themed replaces each
 * "@name" in a sheet with that entry's CSS colour, and buttonRules, fieldRules and dialogSheet are
 * built on it. colour gives a palette entry as a QColor for painting code. contrastRatio and
 * readableOn measure text colours against a ground and adjust them, moving a colour towards white
 * or black until the ratio reaches a minimum.
 */
#include "GameStyle.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace gloomveil::style {

namespace {

// One palette entry: the name used after "@" in sheets, the enum value colour() looks up, and the
// colour with its alpha.
struct NamedColour {
    const char* name;
    Colour which;
    QRgb rgba;
};

// Dark grounds, gold and parchment text: every text colour here reads on
// every ground colour here (the user-interface tests measure it).
constexpr NamedColour Palette[] = {
    {"ground", Colour::Ground, qRgb(0x12, 0x0d, 0x09)},
    {"panel", Colour::Panel, qRgb(0x1c, 0x14, 0x0e)},
    {"well", Colour::Well, qRgb(0x0a, 0x08, 0x06)},
    {"field", Colour::Field, qRgb(0x1e, 0x17, 0x11)},
    {"veil", Colour::Veil, qRgba(0x0c, 0x09, 0x06, 215)},
    {"edge", Colour::Edge, qRgb(0x6d, 0x53, 0x30)},
    {"edgeBright", Colour::EdgeBright, qRgb(0x8a, 0x6a, 0x3a)},
    {"gold", Colour::Gold, qRgb(0xb4, 0x8a, 0x45)},
    {"title", Colour::Title, qRgb(0xf3, 0xc9, 0x6b)},
    {"caption", Colour::Caption, qRgb(0xc9, 0xa8, 0x6a)},
    {"text", Colour::Text, qRgb(0xe9, 0xd9, 0xb4)},
    {"bright", Colour::Bright, qRgb(0xf4, 0xea, 0xd8)},
    {"muted", Colour::Muted, qRgb(0xb8, 0xa2, 0x7a)},
    {"buttonText", Colour::ButtonText, qRgb(0xf2, 0xe3, 0xc0)},
    {"buttonTop", Colour::ButtonTop, qRgb(0x5a, 0x41, 0x26)},
    {"buttonBottom", Colour::ButtonBottom, qRgb(0x2e, 0x20, 0x12)},
    {"buttonHoverTop", Colour::ButtonHoverTop, qRgb(0x6e, 0x51, 0x30)},
    {"buttonHoverBottom", Colour::ButtonHoverBottom, qRgb(0x3a, 0x29, 0x17)},
    {"disabledText", Colour::DisabledText, qRgb(0x8a, 0x7a, 0x62)},
    {"disabledEdge", Colour::DisabledEdge, qRgb(0x3d, 0x30, 0x20)},
    {"disabledGround", Colour::DisabledGround, qRgb(0x22, 0x19, 0x10)},
    {"selection", Colour::Selection, qRgb(0x6a, 0x4a, 0x22)},
    {"alert", Colour::Alert, qRgb(0x4a, 0x18, 0x30)},
    {"alertText", Colour::AlertText, qRgb(0xff, 0xe9, 0xb0)},
    {"healthBar", Colour::HealthBar, qRgb(0x7a, 0x12, 0x12)},
    {"manaBar", Colour::ManaBar, qRgb(0x1c, 0x2f, 0x7a)},
    {"staminaBar", Colour::StaminaBar, qRgb(0x24, 0x5a, 0x1e)},
    {"experienceBar", Colour::ExperienceBar, qRgb(0x5a, 0x2a, 0x6e)},
    {"powerBar", Colour::PowerBar, qRgb(0x6a, 0x45, 0x14)},
};

// Opaque colours become "#rrggbb", and any other alpha is written as rgba() with decimal channels,
// so Veil becomes "rgba(12, 9, 6, 215)".
QString cssColour(QRgb rgba) {
    if (qAlpha(rgba) == 255)
        return QColor::fromRgb(rgba).name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(rgba))
        .arg(qGreen(rgba))
        .arg(qBlue(rgba))
        .arg(qAlpha(rgba));
}

const QHash<QString, QString>& namedColours() {
    // Built once, on the first call, from the whole Palette. Names are case-sensitive keys, so
    // "@Text" finds nothing.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> table;
        for (const NamedColour& entry : Palette)
            table.insert(QString::fromLatin1(entry.name), cssColour(entry.rgba));
        return table;
    }();
    return names;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    // Relative luminance: each channel is scaled to 0..1 and linearised (a straight division up to
    // 0.03928, a power curve above it), then the three are weighted with green the heaviest.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The brighter over the darker, each plus 0.05, so the order of a and b does not matter: black
    // on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& ground, double minimum) {
    const QColor opaqueGround = ground.toRgb();
    // The ground's lightness picks the direction: below one half the text moves towards white,
    // otherwise towards black.
    const QColor target = opaqueGround.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
    QColor mixed = text.toRgb();
    // Twenty steps of 5 % reach the target itself, which always reads.
    for (int step = 1; step <= 20 && contrastRatio(mixed, opaqueGround) < minimum; ++step) {
        // Each step mixes from the original text, not from the previous step: at step 10, a red
        // channel of 0 moving to white becomes lround(127.5) = 128.
        const double share = step / 20.0;
        const auto mix = [share](int from, int to) {
            return static_cast<int>(std::lround(from + (to - from) * share));
        };
        // A mixed colour is built from red, green and blue only, so it is opaque. When the text
        // already reads, the loop never runs and the text comes back unchanged.
        mixed = QColor(mix(text.red(), target.red()), mix(text.green(), target.green()),
                       mix(text.blue(), target.blue()));
    }
    return mixed;
}

QColor colour(Colour which) {
    // A linear search; a value missing from Palette gives an invalid QColor.
    for (const NamedColour& entry : Palette) {
        if (entry.which == which)
            return QColor::fromRgba(entry.rgba);
    }
    return {};
}

QString themed(const QString& sheet) {
    // The name is letters only, taken greedily, so "@edgeBright" is one name and never "@edge"
    // followed by more text; a name ends at the first non-letter.
    static const QRegularExpression name(QStringLiteral("@([A-Za-z]+)"));
    QString result;
    result.reserve(sheet.size());
    qsizetype copied = 0;
    for (auto it = name.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the sheet text between the previous match and this one unchanged.
        result += QStringView(sheet).mid(copied, match.capturedStart() - copied);
        // An unknown name stays as written, so a slip shows in the sheet.
        result += namedColours().value(match.captured(1), match.captured(0));
        copied = match.capturedEnd();
    }
    // The tail after the last match, or the whole sheet when nothing matched.
    result += QStringView(sheet).mid(copied);
    return result;
}

QString buttonRules(const QString& selector) {
    // themed runs before arg, so "%1" passes through untouched and the selector itself is never
    // themed; every rule repeats the same selector.
    return themed(QStringLiteral(
                      "%1 { color: @buttonText; font-weight: bold; border: 1px solid @edgeBright;"
                      " border-radius: 4px; padding: 3px 8px;"
                      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                      " stop:0 @buttonTop, stop:1 @buttonBottom); }"
                      "%1:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                      " stop:0 @buttonHoverTop, stop:1 @buttonHoverBottom); }"
                      "%1:focus { border: 1px solid @title; }"
                      "%1:checked { color: @ground; border: 2px solid @title;"
                      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                      " stop:0 @title, stop:1 @gold); }"
                      "%1:disabled { color: @disabledText; border-color: @disabledEdge;"
                      " background: @disabledGround; }"))
        .arg(selector);
}

QString fieldRules() {
    // The scroll bars' arrow buttons are sized to zero, leaving only the groove and the handle.
    return themed(QStringLiteral(
        "QLineEdit { lineedit-password-character: 42; }"
        "QLineEdit, QComboBox, QDateEdit { border: 1px solid @edge; border-radius: 3px;"
        " padding: 1px 4px; }"
        "QScrollBar { background: @panel; width: 10px; height: 10px; }"
        "QScrollBar::handle { background: @buttonTop; min-height: 16px; min-width: 16px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }"));
}

QString dialogSheet() {
    // buttonRules with its default QPushButton selector styles the dialog's push buttons, and the
    // shared field rules follow after the dialog's own rules.
    return themed(QStringLiteral("QDialog, QMessageBox { background: @panel; }"
                                 "QLabel { color: @bright; background: transparent; }"
                                 "QListWidget, QTextEdit { background: @well; color: @text;"
                                 " border: 1px solid @edge; selection-background-color: "
                                 "@selection; }")) +
           buttonRules() + fieldRules();
}

} // namespace gloomveil::style
