#pragma once

#include "HighScoreRecord.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <functional>

class QLabel;
class QPushButton;

namespace gloomveil::shooter {

/// "Play for Gold": the record and the way into the shooter. Its buttons
/// wait until the first tick of Timer1 has loaded the shooter's windows.
/// Accepted means Play.
class frmPlaySpaceShooter : public QDialog {
    Q_OBJECT
public:
    /// load: prepares the shooter's windows; the errors it met, each as
    /// number and description.
    struct LoadError {
        int number = 0;
        QString description;
    };
    using Loader = std::function<QList<LoadError>()>;

    frmPlaySpaceShooter(const HighScoreRecord& record, const QImage& banner, const QImage& logo,
                        Loader load, QWidget* parent = nullptr);

    QLabel* lblHighScore() const { return m_lblHighScore; }
    QLabel* lblHighScoreUser() const { return m_lblHighScoreUser; }
    QLabel* lblHighScoreDate() const { return m_lblHighScoreDate; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void firstTick();

    Loader m_load;
    QImage m_banner;
    QTimer m_timer1;
    QLabel* m_lblHighScore = nullptr;
    QLabel* m_lblHighScoreUser = nullptr;
    QLabel* m_lblHighScoreDate = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace gloomveil::shooter
