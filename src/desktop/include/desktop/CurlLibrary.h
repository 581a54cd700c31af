#pragma once
// libcurl, loaded at run time on a thread of its own rather than linked. The library and the
// few dozen it pulls in (TLS, Kerberos, LDAP, ...) take several milliseconds to load and set
// up, which would otherwise all come before main(), and loading them beside the start-up's
// own work slows that work down (both map memory). The game holds the load back until its
// first frame is on screen; a web request made before then waits for it (see request()).
// A run of the game never ends with that thread still going (see Session).
#include <curl/curl.h>

namespace platform {

class CurlLibrary {
public:
    enum class State { Loading, Ready, Failed };
    // For the length of a run of the game. While it lives, loading waits until preload() is
    // called (the game's first frame is drawn); when it ends, it waits for a load under way.
    // exit() runs the TLS library's cleanup, registered as that library is set up, and it
    // must not run beside the thread still setting the library up: no thread outlives main().
    class Session {
    public:
        Session();
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
    };
    // Starts loading libcurl on its own thread (once; later calls do nothing).
    static void preload();
    // For a request that wants the library: starts the load unless it is held back, and
    // says where it stands without waiting.
    static State request();
    // The loaded library, waiting for the load if it is under way; null when libcurl could
    // not be loaded (one log line). curl_global_init has run when it is not null.
    static const CurlLibrary* get();

    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLcode (*global_init)(long) = nullptr;
    void (*global_cleanup)() = nullptr;
};

}  // namespace platform
