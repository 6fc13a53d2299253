/*
 * Builds one clan or party panel's member grid and its four buttons inside a chat panel widget and
 * keeps them in step. The constructor lays the controls out down one column in twips, starts with
 * only the create button on, and forwards each button's click as a signal of its own. The
 * controller then edits the grid's single column of names through the member methods and sets all
 * four buttons at once with setButtons.
 */
#include "GroupPanel.h"

#include "Twips.h"
#include "WidgetPlacement.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace gloomveil {

namespace {

// The right-hand column of the panel, beside the transcript.
constexpr int ColumnLeftTwips = 4360;
constexpr int ColumnWidthTwips = 2115;
constexpr int GridTopTwips = 520;
constexpr int GridHeightTwips = 2960;
constexpr int ButtonHeightTwips = 330;
constexpr int ButtonGapTwips = 60;
constexpr int RowTwips = 240;

QString gridObjectName(GroupKind kind) {
    return kind == GroupKind::Clan ? QStringLiteral("grdMyClan") : QStringLiteral("grdMyParty");
}

QString buttonStem(GroupKind kind) {
    return kind == GroupKind::Clan ? QStringLiteral("cmdClan") : QStringLiteral("cmdParty");
}

} // namespace

// Parented to the panel widget, so this object goes away with that widget.
GroupPanel::GroupPanel(GroupKind kind, QWidget& panel)
    : QObject(&panel)
    , m_kind(kind) {
    m_grid = new QTableWidget(0, 1, &panel);
    m_grid->setObjectName(gridObjectName(kind));
    const QString title = kind == GroupKind::Clan ? QStringLiteral("Members in Clan")
                                                  : QStringLiteral("Members in Party");
    m_grid->setHorizontalHeaderLabels({title});
    m_grid->setAccessibleName(title);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(twipsToPixels(RowTwips));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setWordWrap(false);
    placeTwips(m_grid, ColumnLeftTwips, GridTopTwips, ColumnWidthTwips, GridHeightTwips);

    const QString stem = buttonStem(kind);
    // Buttons start two gaps below the grid, at 520 + 2960 + 120 = 3600 twips, and each make call
    // moves top down 390 twips, so create, invite, kick and leave sit at 3600, 3990, 4380 and
    // 4770.
    int top = GridTopTwips + GridHeightTwips + ButtonGapTwips * 2;
    // Captures top by reference: each call places its button at the current top and then advances
    // it, so the order of the calls is the top-to-bottom order.
    const auto make = [&](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, &panel);
        button->setObjectName(stem + name);
        button->setEnabled(false);
        placeTwips(button, ColumnLeftTwips, top, ColumnWidthTwips, ButtonHeightTwips);
        top += ButtonHeightTwips + ButtonGapTwips;
        return button;
    };
    m_create = make(QStringLiteral("Create"), createCaption(kind));
    // make leaves every button off; only create is switched back on here, as for a player in no
    // group.
    m_create->setEnabled(true);
    m_invite = make(QStringLiteral("Invite"), QStringLiteral("Invite Player"));
    m_kick = make(QStringLiteral("Kick"), QStringLiteral("Kick Player"));
    m_leave = make(QStringLiteral("Leave"), leaveCaption(kind));
    connect(m_create, &QPushButton::clicked, this, &GroupPanel::createClicked);
    connect(m_invite, &QPushButton::clicked, this, &GroupPanel::inviteClicked);
    connect(m_kick, &QPushButton::clicked, this, &GroupPanel::kickClicked);
    connect(m_leave, &QPushButton::clicked, this, &GroupPanel::leaveClicked);
}

QStringList GroupPanel::members() const {
    QStringList rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, 0);
        // A row without an item still yields an empty string, so the list's length always equals
        // the grid's row count.
        rows.append(item ? item->text() : QString());
    }
    return rows;
}

void GroupPanel::setMembers(const QStringList& rows) {
    // Drops every row first, so the grid ends holding exactly the given rows in their order.
    m_grid->setRowCount(0);
    for (const QString& row : rows)
        addMember(row);
}

void GroupPanel::addMember(const QString& row) {
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    // A name is text, never markup.
    auto* item = new QTableWidgetItem(row);
    // Enabled and selectable but not editable, on top of the grid's NoEditTriggers.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_grid->setItem(r, 0, item);
}

void GroupPanel::removeMember(const QString& name) {
    // Walks bottom-up so removing a row does not shift the rows still to be checked; every
    // matching row goes, not just the first.
    for (int r = m_grid->rowCount() - 1; r >= 0; --r) {
        const QTableWidgetItem* item = m_grid->item(r, 0);
        if (item && sameName(item->text(), name))
            m_grid->removeRow(r);
    }
}

int GroupPanel::memberCount() const {
    return m_grid->rowCount();
}

void GroupPanel::setButtons(const QString& caption, bool create, bool invite, bool kick,
                            bool leave) {
    // The caption goes to the create button only; the other three captions stay as they are.
    m_create->setText(caption);
    m_create->setEnabled(create);
    m_invite->setEnabled(invite);
    m_kick->setEnabled(kick);
    m_leave->setEnabled(leave);
}

} // namespace gloomveil
