#include "JournalPage.h"

#include "GameStyle.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace gloomveil {

namespace {

/// A colour of the protocol (0x00BBGGRR) made readable on the tree's ground.
QBrush nodeBrush(std::int32_t colour) {
    const QColor ground = style::colour(style::Colour::Well);
    if (colour < 0)
        return QBrush(style::colour(style::Colour::Text));
    const QColor wanted(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return QBrush(style::readableOn(wanted, ground));
}

QTreeWidgetItem* makeItem(const JournalNode& node) {
    auto* item = new QTreeWidgetItem(QStringList{node.text});
    item->setForeground(0, nodeBrush(node.colour));
    for (const JournalNode& child : node.children)
        item->addChild(makeItem(child));
    return item;
}

} // namespace

JournalPage::JournalPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("fraJournal"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("trJournal"));
    m_tree->setAccessibleName(QStringLiteral("Journal"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setStyleSheet(style::themed(
        QStringLiteral("QTreeWidget { background: @well; color: @text; border: 1px solid @edge;"
                       " font-size: 8pt; }")));
}

void JournalPage::showTree(const QList<JournalNode>& tree) {
    m_tree->clear();
    for (const JournalNode& node : tree)
        m_tree->addTopLevelItem(makeItem(node));
    m_tree->expandAll();
}

void JournalPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_tree->setGeometry(rect());
}

} // namespace gloomveil
