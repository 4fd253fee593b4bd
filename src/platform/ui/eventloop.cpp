/*
 * Keeps pointers to the running loops, which live on the stack of the functions that execute them,
 * in one shared record so that other code can quit them. Cancelling sets a flag and quits the
 * loops; each waiting function checks the flag after exec returns and throws from its own frame.
 * The flag stays set until resetCancel, so a new wait throws at once.
 */
#include "platform/ui/eventloop.h"

#include <QEventLoop>
#include <QHash>

namespace rt::ui {

namespace {
struct Loops {
    QEventLoop* main = nullptr;
    QHash<int, QEventLoop*> nested;
    int nextId = 1;
    bool cancelled = false;
};
Loops& loops() {
    static Loops l;
    return l;
}

void throwIfCancelled() {
    if (loops().cancelled) throw ProgramCancelled();
}
} // namespace

void EventLoop::readEvents() {
    throwIfCancelled();
    QEventLoop loop;
    loops().main = &loop;
    loop.exec();
    loops().main = nullptr;
    throwIfCancelled();
}

void EventLoop::clearEvents() {
    if (loops().main) loops().main->quit();
}

void EventLoop::runNested(const std::function<void(int)>& started) {
    throwIfCancelled();
    QEventLoop loop;
    const int id = loops().nextId++;
    loops().nested.insert(id, &loop);
    if (started) started(id);
    // The callback may already have ended the wait (a form that closed itself in its set-up).
    if (loops().nested.contains(id)) loop.exec();
    loops().nested.remove(id);
    throwIfCancelled();
}

void EventLoop::quitNested(int id) {
    // Taking the id out makes a second call for it do nothing, as when a window is hidden and then
    // destroyed.
    if (QEventLoop* loop = loops().nested.take(id)) loop->quit();
}

void EventLoop::cancelProgram() {
    loops().cancelled = true;
    for (QEventLoop* loop : std::as_const(loops().nested)) loop->quit();
    if (loops().main) loops().main->quit();
}

bool EventLoop::isCancelled() { return loops().cancelled; }
void EventLoop::resetCancel() { loops().cancelled = false; }
bool EventLoop::isReading() { return loops().main != nullptr; }
int EventLoop::depth() { return (loops().main ? 1 : 0) + loops().nested.size(); }

} // namespace rt::ui
