// The journal's tree as the tests read it.
#pragma once

#include "JournalPage.h"
#include "frmGame.h"

#include <QStringList>
#include <QTreeWidget>

#include <functional>

namespace gloomveil::test {

/// The journal's tree as lines, two blanks of indent per level.
inline QStringList journalLines(const frmGame& screen) {
    QStringList lines;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        lines += QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    QTreeWidget* tree = screen.journalPage()->trJournal();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

} // namespace gloomveil::test
