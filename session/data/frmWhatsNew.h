#pragma once

#include "HomeFolder.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace gloomveil {

/// The news window: one list item per line of the shown news.
class frmWhatsNew : public QDialog {
    Q_OBJECT
public:
    explicit frmWhatsNew(const HomeFolder& programFolder, QWidget* parent = nullptr);

    QListWidget* lstWhatsNew() const { return m_lstWhatsNew; }
    QPushButton* cmdClose() const { return m_cmdClose; }

private:
    QListWidget* m_lstWhatsNew = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

} // namespace gloomveil
