#include "core/Context.h"

#include <atomic>

namespace engine {

namespace {
std::mutex g_lock;
std::atomic<Context*> g_current{nullptr};  // null until the first context: the process's default
}  // namespace

std::mutex& Context::lock() { return g_lock; }

Context::Context(Default) {}

Context& Context::processDefault() {
    // Never destroyed: a line logged as the process exits still finds it.
    static Context* made = new Context(Default{});
    return *made;
}

Context& Context::current() {
    Context* c = g_current.load(std::memory_order_acquire);
    return c ? *c : processDefault();
}

Context::Context() {
    std::lock_guard guard(lock());
    outer_ = &current();
    g_current.store(this, std::memory_order_release);
}

Context::~Context() {
    // The slots go first, newest first, while this context is still current: what they do
    // as they end finds their own context.
    while (!made_.empty()) made_.pop_back();
    slots_.clear();
    std::lock_guard guard(lock());
    // A capture still alive keeps its lines and hears nothing more.
    for (Log::Capture* c = capture_; c; c = c->outer_) c->context_ = nullptr;
    if (g_current.load() == this) {
        g_current.store(outer_, std::memory_order_release);
        return;
    }
    // Ended before a newer one: the newer ones pass their lines on past it.
    for (Context* c = g_current.load(); c; c = c->outer_)
        if (c->outer_ == this) {
            c->outer_ = outer_;
            break;
        }
}

}  // namespace engine
