/*
 * Both helpers run one pass of a throwaway local event loop over all event kinds; waitForEvents
 * blocks first until something arrives.
 */
#include "EventWaits.h"

#include <QEventLoop>

namespace gloomveil::pellorin {

void runPendingEvents() {
    QEventLoop loop;
    loop.processEvents(QEventLoop::AllEvents);
}

void waitForEvents() {
    QEventLoop loop;
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace gloomveil::pellorin
