#include "JournalPage.h"

#include "GameStyle.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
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

/// Rows as tall as their text wrapped in the width the tree gives them:
/// the view's own measure takes one line, however narrow the column.
class WrappingDelegate : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QTreeView* tree)
        : QStyledItemDelegate(tree)
        , m_tree(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int depth = 1; // the root's own indent
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        QStyleOptionViewItem wrapped(option);
        wrapped.features |= QStyleOptionViewItem::WrapText;
        wrapped.rect = QRect(0, 0,
                             std::max(1, m_tree->viewport()->width() - m_tree->indentation() * depth),
                             1);
        return QStyledItemDelegate::sizeHint(wrapped, index);
    }

private:
    QTreeView* m_tree;
};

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
    // A line of the protocol's 65 characters is wider than the page: each
    // node wraps at the page's edge instead of running off it.
    m_tree->setWordWrap(true);
    m_tree->setItemDelegate(new WrappingDelegate(m_tree));
    m_tree->setUniformRowHeights(false);
    m_tree->setTextElideMode(Qt::ElideNone);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->header()->setStretchLastSection(true);
    // The rows' heights follow the width they wrap in.
    connect(m_tree->header(), &QHeaderView::sectionResized, m_tree, [this] { m_tree->doItemsLayout(); });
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
