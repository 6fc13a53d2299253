#pragma once

#include "ShooterTables.h"

#include <QDialog>
#include <QImage>

#include <array>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace gloomveil::shooter {

/// "Choose Your Ship": the target to beat, the three ships with their
/// sheets, Select and Quit. Accepted means Select, with the chosen type.
class frmSpaceShip : public QDialog {
    Q_OBJECT
public:
    /// target: the score to beat; setBy: who holds the record; pictures:
    /// the three ships' first frames by type.
    frmSpaceShip(std::int32_t target, const QString& setBy,
                 const std::array<QImage, 3>& pictures, QWidget* parent = nullptr);

    /// The type of the selected button; the Speeder when none is.
    ShipType shipType() const;

    QLabel* lblHighScore() const { return m_lblHighScore; }
    QLabel* lblSetBy() const { return m_lblSetBy; }
    QAbstractButton* optShip(int index) const { return m_optShip[static_cast<std::size_t>(index)]; }
    QPlainTextEdit* lblInfo() const { return m_lblInfo; }
    QPushButton* cmdSelect() const { return m_cmdSelect; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

private:
    std::array<QAbstractButton*, 3> m_optShip{};
    QLabel* m_lblHighScore = nullptr;
    QLabel* m_lblSetBy = nullptr;
    QPlainTextEdit* m_lblInfo = nullptr;
    QPushButton* m_cmdSelect = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

/// "How To Play": the keys and the bonuses.
class frmSpaceHow : public QDialog {
    Q_OBJECT
public:
    frmSpaceHow(const QImage& controls, const QImage& bonuses, QWidget* parent = nullptr);
    QPushButton* cmdOK() const { return m_cmdOK; }

private:
    QPushButton* m_cmdOK = nullptr;
};

} // namespace gloomveil::shooter
