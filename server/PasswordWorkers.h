#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>

namespace gloomveil::server {

/// Runs the slow password hashes on a few threads of their own, so that a
/// client sending login after login cannot hold the event loop that every
/// other player waits on. Each answer comes back on the thread that owns
/// this object, through its event loop.
class PasswordWorkers : public QObject {
    Q_OBJECT
public:
    explicit PasswordWorkers(int threads, QObject* parent = nullptr);
    /// Waits for the hashes under way; their answers are dropped.
    ~PasswordWorkers() override;

    /// done(true) when password matches the stored hash.
    void verify(const QString& password, const QString& stored, std::function<void(bool)> done);
    /// done(the new hash), or done("") when no hash could be made.
    void create(const QString& password, int iterations, std::function<void(QString)> done);

private:
    QThreadPool m_pool;
};

} // namespace gloomveil::server
