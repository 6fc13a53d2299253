#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace gloomveil::server {

class GameServer;

/// The operator's interface: one command per line on standard input, the
/// answer on standard output.
class OperatorConsole : public QObject {
    Q_OBJECT
public:
    explicit OperatorConsole(GameServer& server, QObject* parent = nullptr);
    ~OperatorConsole() override;

    /// Starts reading standard input.
    void readStandardInput();
    /// Carries out one line and returns the answer for the operator.
    QString execute(const QString& line);

private:
    void onInputReady();

    GameServer& m_server;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_pending;
};

} // namespace gloomveil::server
