#pragma once
// Web requests that fetch a text document by address without blocking: a routine starts one
// and polls it once per frame until it is done, then reads the body or the error text.
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class WebRequest {
public:
    virtual ~WebRequest() = default;
    // Moves the transfer on without waiting; true once it has finished, with or without error.
    virtual bool poll() = 0;
    // Empty when the document arrived; otherwise what went wrong (no connection, a timeout,
    // an HTTP error status, a body over the size limit).
    virtual const std::string& error() const = 0;
    virtual const std::string& text() const = 0;
};

struct WebRequestOptions {
    double timeoutSeconds = 10;            // the whole transfer, connection included
    std::size_t maxBodyBytes = 64 * 1024;  // a longer body is an error
};

class WebClient {
public:
    virtual ~WebClient() = default;
    // Starts a GET of url. Only http and https addresses are fetched.
    virtual std::unique_ptr<WebRequest> get(const std::string& url, const WebRequestOptions& options = {}) = 0;
};

}  // namespace engine
