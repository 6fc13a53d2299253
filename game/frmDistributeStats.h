#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace gloomveil {

class ClickableLabel;

/// The six statistics a level's points raise, in the window's order.
struct StatRow {
    const char* nameLabel;  // the double-click target
    const char* caption;
    const char* valueLabel; // this window's value label
    const char* screenLabel; // the game screen's and the lobby's label
    const char* command;
};
extern const std::array<StatRow, 6> StatRows;

/// Distribute Stat Points: the player double-clicks a statistic (or presses
/// Space or Enter on it) to raise it by one of his unspent points; the
/// window reports each raise and its owner sends it and copies the value.
class frmDistributeStats : public QDialog {
    Q_OBJECT
public:
    /// values: the six statistics as the game screen shows them, in
    /// StatRows' order; points: the unspent points.
    frmDistributeStats(const std::array<QString, 6>& values, int points, QWidget* parent = nullptr);

    QLabel* lblStatPoints() const { return m_points; }
    ClickableLabel* nameLabel(int row) const { return m_names.at(static_cast<size_t>(row)); }
    QLabel* valueLabel(int row) const { return m_values.at(static_cast<size_t>(row)); }
    QPushButton* cmdClose() const { return m_close; }

    /// A double-click on row's name: one point spent on it, when one is left.
    void raise(int row);

signals:
    /// Row's statistic now shows value; one point was spent.
    void raised(int row, const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_points = nullptr;
    std::array<ClickableLabel*, 6> m_names{};
    std::array<QLabel*, 6> m_values{};
    QPushButton* m_close = nullptr;
};

} // namespace gloomveil
