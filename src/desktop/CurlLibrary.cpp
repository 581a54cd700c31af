#include "desktop/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include "core/Log.h"

namespace platform {

namespace {

struct Loader {
    std::mutex mutex;
    std::thread thread;
    bool held = false;
    bool started = false;
    std::atomic<bool> finished{false};
    bool ok = false;
    std::string error;
    CurlLibrary lib;

    ~Loader() {
        if (thread.joinable()) thread.join();
        // Once, at exit, for every client there was.
        if (ok) lib.global_cleanup();
    }

    void load() {
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error = why ? why : "libcurl.so.4 not found";
            return;
        }
        bool all = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            all = all && fn;
        };
        get(lib.easy_init, "curl_easy_init");
        get(lib.easy_setopt, "curl_easy_setopt");
        get(lib.easy_getinfo, "curl_easy_getinfo");
        get(lib.easy_strerror, "curl_easy_strerror");
        get(lib.easy_cleanup, "curl_easy_cleanup");
        get(lib.multi_init, "curl_multi_init");
        get(lib.multi_add_handle, "curl_multi_add_handle");
        get(lib.multi_remove_handle, "curl_multi_remove_handle");
        get(lib.multi_perform, "curl_multi_perform");
        get(lib.multi_info_read, "curl_multi_info_read");
        get(lib.multi_cleanup, "curl_multi_cleanup");
        get(lib.global_init, "curl_global_init");
        get(lib.global_cleanup, "curl_global_cleanup");
        if (!all) {
            error = "libcurl.so.4 lacks a function the game calls";
            return;
        }
        // Before any other curl call, on this thread alone.
        ok = lib.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!ok) error = "curl_global_init failed";
    }

    // With the mutex held. A thread that cannot start (no memory for its stack) leaves the
    // game without web requests for the run, as a library that cannot be loaded does.
    void startLocked() {
        started = true;
        try {
            thread = std::thread([this] {
                load();
                finished = true;
            });
        } catch (const std::exception& e) {  // std::system_error, or no memory for its state
            error = std::string("no thread to load it on: ") + e.what();
            finished = true;
            engine::Log::line("Web: no web requests (" + error + ")");
        }
    }
};

Loader& loader() {
    static Loader l;
    return l;
}

}  // namespace

CurlLibrary::Session::Session() {
    Loader& l = loader();
    std::lock_guard lock(l.mutex);
    l.held = true;
}

CurlLibrary::Session::~Session() {
    Loader& l = loader();
    std::lock_guard lock(l.mutex);
    l.held = false;
    if (l.thread.joinable()) l.thread.join();
}

void CurlLibrary::preload() {
    Loader& l = loader();
    std::lock_guard lock(l.mutex);
    l.held = false;
    if (!l.started) l.startLocked();
}

CurlLibrary::State CurlLibrary::request() {
    Loader& l = loader();
    {
        std::lock_guard lock(l.mutex);
        if (!l.started && !l.held) l.startLocked();
        if (!l.started || !l.finished) return State::Loading;
    }
    return get() ? State::Ready : State::Failed;
}

const CurlLibrary* CurlLibrary::get() {
    Loader& l = loader();
    std::lock_guard lock(l.mutex);
    if (!l.started) {
        l.started = true;
        l.load();
        l.finished = true;
    } else if (l.thread.joinable()) {
        l.thread.join();
    } else {
        return l.ok ? &l.lib : nullptr;
    }
    if (!l.ok) engine::Log::line("Web: no web requests (" + l.error + ")");
    return l.ok ? &l.lib : nullptr;
}

}  // namespace platform
