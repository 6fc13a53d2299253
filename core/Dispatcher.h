#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace gloomveil {

class CommandQueue;
class InboundQueue;
class InformationList;
class LogFiles;
class ProgramShell;
class ReceivePath;
class UserDialogs;
struct SessionState;

/// The client's heartbeat: every 40 ms it takes at most one command text from
/// the ring and calls the handler registered for its keyword.
class Dispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int TickIntervalMs = 40;
    /// A handler receives the whole command text, keyword included.
    using Handler = std::function<void(const QString& text)>;

    struct Parts {
        CommandQueue& ring;
        InboundQueue& inbound;
        const ReceivePath& receive;
        SessionState& state;
        const LogFiles& logs;
        UserDialogs& dialogs;
        InformationList& infoList;
        ProgramShell& shell;
    };

    explicit Dispatcher(Parts parts, QObject* parent = nullptr);

    /// Registers the handler of one keyword (exact, case-sensitive).
    void registerHandler(const QString& keyword, Handler handler);
    bool hasHandler(const QString& keyword) const { return m_handlers.contains(keyword); }
    QStringList keywords() const { return m_handlers.keys(); }

    /// `tmrProcessCommands`: started with the main window, never stopped but
    /// by the program's end.
    void start();
    QTimer& timer() { return m_timer; }
    /// The tick interval; 40 ms in the program, shorter only in tests that
    /// push thousands of commands through.
    void setTickInterval(int ms) { m_timer.setInterval(ms); }

    /// One tick of the timer.
    void tick();

    /// Takes one text and dispatches it even while an arrival is in progress:
    /// the ring-full wait uses it, since the arrival that waits holds
    /// ReceiveBusy and the ring would never drain otherwise.
    void dispatchNextForSpace();

    /// Routes one taken text (inflation, logging, splitting, keyword lookup).
    void dispatchText(const QString& text);

    /// A handler is running (ticks run inside its dialogs and waits).
    bool isHandling() const { return m_handlersRunning > 0; }

signals:
    /// The clock label's caption, the date and time in the general format.
    void timeCaptionChanged(const QString& caption);
    /// A tick found nothing to take and no arrival in progress.
    void idle();

private:
    void reportUnknown(const QString& text);
    void reportHandlerFailure(const QString& text, const QString& reason);

    Parts m_parts;
    QTimer m_timer;
    QElapsedTimer m_clockRead;
    QHash<QString, Handler> m_handlers;
    int m_handlersRunning = 0;
};

/// The keyword of a command text: everything before the first ":", or the
/// whole text when it has none.
QString commandKeyword(const QString& text);

} // namespace gloomveil
