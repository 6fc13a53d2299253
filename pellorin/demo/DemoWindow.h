#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace gloomveil::pellorin {

class TellarineInterface;

/// A window that hosts one scrolling-messages control, loaded from the
/// program folder by class name as the client does, so that a person can
/// type lines and send bursts and watch the control on its own.
class DemoWindow : public QWidget {
    Q_OBJECT

public:
    explicit DemoWindow(const QString& programFolder, QWidget* parent = nullptr);

    /// Sends count numbered lines at once, cycling through the colours.
    void sendBurst(int count);
    /// Messages the control has not shown yet; 0 without a control.
    int pendingMessages() const;
    bool hasControl() const { return m_messages != nullptr; }

private:
    void createControl(const QString& programFolder);
    void createInputs();
    void sendTypedLine();
    void refreshPending();
    qint32 chosenColour() const;

    QWidget* m_control = nullptr;
    TellarineInterface* m_messages = nullptr;
    QLineEdit* m_line = nullptr;
    QComboBox* m_colour = nullptr;
    QSpinBox* m_burstSize = nullptr;
    QLabel* m_pending = nullptr;
    int m_burstsSent = 0;
};

} // namespace gloomveil::pellorin
