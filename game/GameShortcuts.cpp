#include "GameShortcuts.h"

#include "SlotPicture.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QWidget>

namespace gloomveil {

namespace {

struct ButtonKey {
    const char* button;
    const char* keys;
};

// The tabs take digits in their order on screen; the rest take the letter a
// player would look for first where it is free. The item buttons of the
// three carried pages share their keys: only the page in front is on show,
// so a key never reaches two of them.
constexpr ButtonKey ButtonKeys[] = {
    {"cmdWhereAmI", "Alt+W"},
    {"cmdAction", "Alt+R"},
    {"cmdQuit", "Alt+Q"},
    {"cmdOptions", "Alt+O"},
    {"cmdHelp", "Alt+H"},
    {"cmdMessages", "Alt+1"},
    {"cmdWeapons", "Alt+2"},
    {"cmdSpells", "Alt+3"},
    {"cmdBackPack", "Alt+4"},
    {"cmdJournal", "Alt+5"},
    {"cmdClanChat", "Alt+C"},
    {"cmdPartyChat", "Alt+P"},
    {"cmdPersonalChat", "Alt+N"},
    {"cmdAttack", "Alt+A"},
    {"cmdSpellCast", "Alt+S"},
    {"cmdTalk", "Alt+T"},
    {"cmdStartTrade", "Alt+D"},
    {"cmdListUp", "PgUp"},
    {"cmdListDown", "PgDown"},
    {"cmdItemListUp", "Alt+PgUp"},
    {"cmdItemListDown", "Alt+PgDown"},
    {"cmdEquip", "Alt+E"},
    {"cmdUse", "Alt+U"},
    {"cmdPractice", "Alt+K"},
    {"cmdStats", "Alt+B"},
    {"cmdDrop(0)", "Alt+X"},
    {"cmdDrop(1)", "Alt+X"},
    {"cmdDrop(2)", "Alt+X"},
    {"cmdInformation(0)", "Alt+I"},
    {"cmdInformation(1)", "Alt+I"},
    {"cmdInformation(2)", "Alt+I"},
    {"cmdTrade(0)", "Alt+G"},
    {"cmdTrade(1)", "Alt+G"},
    {"cmdTrade(2)", "Alt+G"},
    {"cmdWeaponsPrevious", "Ctrl+PgUp"},
    {"cmdSpellsUp", "Ctrl+PgUp"},
    {"cmdBackpackUp", "Ctrl+PgUp"},
    {"cmdWeaponsNext", "Ctrl+PgDown"},
    {"cmdSpellsDown", "Ctrl+PgDown"},
    {"cmdBackPackDown", "Ctrl+PgDown"},
};

/// The slots of the room's columns, pressed by a key as by a left click:
/// the room's items with Ctrl and their number, the people with F1 to F6.
struct SlotKeys {
    const char* name; // %1: the slot's index
    int count;
    const char* keys; // %1: the slot's number from 1
};
constexpr SlotKeys SlotKeyTable[] = {
    {"RoomItem(%1)", 5, "Ctrl+%1"},
    {"RoomPlayerImage(%1)", 6, "F%1"},
};

// The carried pages' slots, walked with Alt+Left and Alt+Right.
constexpr const char* CarriedSlotNames[] = {"CarriedItem", "Spells", "BackPack"};

QString withKeys(const QString& what, const QKeySequence& keys) {
    return QStringLiteral("%1 (%2)").arg(what, keys.toString(QKeySequence::NativeText));
}

QShortcut* windowShortcut(QWidget& window, const QString& name, const QKeySequence& keys) {
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setObjectName(name);
    return shortcut;
}

} // namespace

void assignGameShortcuts(QWidget& window, GameKeyActions actions) {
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

    for (const SlotKeys& group : SlotKeyTable) {
        for (int k = 0; k < group.count; ++k) {
            auto* picture =
                window.findChild<SlotPicture*>(QString::fromLatin1(group.name).arg(k));
            if (!picture)
                continue;
            const QKeySequence keys(QString::fromLatin1(group.keys).arg(k + 1));
            picture->setKeyHint(keys.toString(QKeySequence::NativeText));
            auto* shortcut =
                windowShortcut(window, picture->objectName() + QStringLiteral("Shortcut"), keys);
            QObject::connect(shortcut, &QShortcut::activated, picture, [picture] {
                // A slot on show, as a click needs it to be.
                if (picture->isVisible())
                    picture->press();
            });
        }
    }

    if (actions.stepCarried) {
        const std::pair<QKeySequence, int> steps[] = {
            {QKeySequence(QStringLiteral("Alt+Left")), -1},
            {QKeySequence(QStringLiteral("Alt+Right")), 1}};
        for (const auto& [keys, delta] : steps) {
            auto* shortcut = windowShortcut(
                window,
                delta > 0 ? QStringLiteral("carriedNextShortcut")
                          : QStringLiteral("carriedPreviousShortcut"),
                keys);
            QObject::connect(shortcut, &QShortcut::activated, &window,
                             [step = actions.stepCarried, by = delta] { step(by); });
        }
        const QString hint = steps[0].first.toString(QKeySequence::NativeText) +
                             QStringLiteral(" / ") +
                             steps[1].first.toString(QKeySequence::NativeText);
        for (const char* name : CarriedSlotNames) {
            const QRegularExpression names(
                QStringLiteral("^%1\\(\\d+\\)$").arg(QLatin1String(name)));
            for (auto* picture : window.findChildren<SlotPicture*>(names))
                picture->setKeyHint(hint);
        }
    }

    if (actions.pressOwnPicture) {
        auto* me = windowShortcut(window, QStringLiteral("ownPictureShortcut"),
                                  QKeySequence(QStringLiteral("Alt+M")));
        QObject::connect(me, &QShortcut::activated, &window, std::move(actions.pressOwnPicture));
        if (auto* picture = window.findChild<QWidget*>(QStringLiteral("pctMe")))
            picture->setToolTip(withKeys(picture->accessibleName(), me->key()));
    }

    auto* line = window.findChild<QLineEdit*>(QStringLiteral("txtMessage"));
    if (!line)
        return;
    auto* toLine = windowShortcut(window, QStringLiteral("roomLineShortcut"),
                                  QKeySequence(QStringLiteral("Alt+L")));
    QObject::connect(toLine, &QShortcut::activated, line,
                     [line] { line->setFocus(Qt::ShortcutFocusReason); });
    // Only while the line has the keyboard: elsewhere Escape stays free.
    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), line);
    back->setContext(Qt::WidgetShortcut);
    back->setObjectName(QStringLiteral("mapShortcut"));
    QObject::connect(back, &QShortcut::activated, line, std::move(actions.toMap));
    line->setToolTip(withKeys(line->accessibleName(), toLine->key()) +
                     QStringLiteral("; Esc goes back to the map"));
}

} // namespace gloomveil
