#pragma once

#include "TaskJournal.h"

#include <QWidget>

class QTreeWidget;

namespace gloomveil {

/// The journal page of the game screen's tabs: the tree `trJournal`, each
/// top-level task with its progress (red while objectives remain, green when
/// done), its description and its sub-tasks. It draws what it is given.
class JournalPage : public QWidget {
    Q_OBJECT
public:
    explicit JournalPage(QWidget* parent = nullptr);

    QTreeWidget* trJournal() const { return m_tree; }
    /// Every node removed, then the tree drawn afresh, expanded.
    void showTree(const QList<JournalNode>& tree);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeWidget* m_tree = nullptr;
};

} // namespace gloomveil
