#include "GameShortcuts.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

namespace gloomveil {

namespace {

struct ButtonKey {
    const char* button;
    const char* keys;
};

// The tabs take digits in their order on screen; the rest take the letter a
// player would look for first where it is free.
constexpr ButtonKey ButtonKeys[] = {
    {"cmdWhereAmI", "Alt+W"},     {"cmdAction", "Alt+R"},        {"cmdQuit", "Alt+Q"},
    {"cmdOptions", "Alt+O"},      {"cmdHelp", "Alt+H"},          {"cmdMessages", "Alt+1"},
    {"cmdWeapons", "Alt+2"},      {"cmdSpells", "Alt+3"},        {"cmdBackPack", "Alt+4"},
    {"cmdJournal", "Alt+5"},      {"cmdClanChat", "Alt+C"},      {"cmdPartyChat", "Alt+P"},
    {"cmdPersonalChat", "Alt+N"}, {"cmdAttack", "Alt+A"},        {"cmdSpellCast", "Alt+S"},
    {"cmdTalk", "Alt+T"},         {"cmdStartTrade", "Alt+D"},    {"cmdListUp", "PgUp"},
    {"cmdListDown", "PgDown"},    {"cmdItemListUp", "Alt+PgUp"}, {"cmdItemListDown", "Alt+PgDown"},
};

QString withKeys(const QString& what, const QKeySequence& keys) {
    return QStringLiteral("%1 (%2)").arg(what, keys.toString(QKeySequence::NativeText));
}

} // namespace

void assignGameShortcuts(QWidget& window, std::function<void()> toMap) {
    for (const ButtonKey& entry : ButtonKeys) {
        auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(entry.button));
        if (!button)
            continue;
        button->setShortcut(QKeySequence(QString::fromLatin1(entry.keys)));
        // Several captions are arrows or single words: the spoken name says
        // what the button does.
        const QString what =
            button->toolTip().isEmpty() ? button->accessibleName() : button->toolTip();
        button->setToolTip(withKeys(what, button->shortcut()));
    }

    auto* line = window.findChild<QLineEdit*>(QStringLiteral("txtMessage"));
    if (!line)
        return;
    auto* toLine = new QShortcut(QKeySequence(QStringLiteral("Alt+L")), &window);
    toLine->setObjectName(QStringLiteral("roomLineShortcut"));
    QObject::connect(toLine, &QShortcut::activated, line,
                     [line] { line->setFocus(Qt::ShortcutFocusReason); });
    // Only while the line has the keyboard: elsewhere Escape stays free.
    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), line);
    back->setContext(Qt::WidgetShortcut);
    back->setObjectName(QStringLiteral("mapShortcut"));
    QObject::connect(back, &QShortcut::activated, line, std::move(toMap));
    line->setToolTip(withKeys(line->accessibleName(), toLine->key()) +
                     QStringLiteral("; Esc goes back to the map"));
}

} // namespace gloomveil
