#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <stdexcept>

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

    /// One row of a module's command table.
    struct Command {
        const char* keyword; // exact, case-sensitive
        Handler handler;
    };

    /// Registers a module's inbound commands, one table per module. A keyword
    /// that already has a handler is refused with `DuplicateKeyword`: two
    /// owners of one command is a wiring fault, found at start-up.
    void registerCommands(std::initializer_list<Command> table);
    /// Registers the handler of one keyword; refused like a table row.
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

    /// Dispatches now, in order, every text waiting in the ring and every
    /// text its handlers queue, as back-to-back ticks would, without the
    /// 40 ms between them: for tests and the fuzz target; the program keeps
    /// its tick. Stops where a tick would take nothing: an arrival in
    /// progress, closing down (which ends the program) or the program's end.
    /// Returns how many texts it dispatched.
    int dispatchPending();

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
    /// The part of a tick after the clock: ends the program when closing
    /// down, else takes and dispatches one text. True when it dispatched one.
    bool takeTurn();
    void reportUnknown(const QString& text);
    void reportHandlerFailure(const QString& text, const QString& reason);

    Parts m_parts;
    QTimer m_timer;
    QElapsedTimer m_clockRead;
    QHash<QString, Handler> m_handlers;
    int m_handlersRunning = 0;
};

/// A keyword registered twice: thrown at start-up, naming the keyword.
class DuplicateKeyword : public std::logic_error {
public:
    explicit DuplicateKeyword(const QString& keyword);
};

/// The handler that calls owner.method(text): the usual row of a table.
template <typename Owner>
Dispatcher::Handler handlerOf(Owner& owner, void (Owner::*method)(const QString&)) {
    return [&owner, method](const QString& text) {
        (owner.*method)(text);
    };
}

/// The keyword of a command text: everything before the first ":", or the
/// whole text when it has none.
QString commandKeyword(const QString& text);

} // namespace gloomveil
