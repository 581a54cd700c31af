#pragma once
// Web requests with libcurl's multi interface: poll() moves the transfer on without waiting,
// so a routine can poll once per frame. Only http and https are fetched (redirects included),
// certificates are checked, the whole request has a timeout, an answer whose status is not a
// success (2xx) is an error, and so is a body over the size limit.
#include <memory>
#include <string>

#include "ports/WebRequest.h"

namespace platform {

class CurlWebClient final : public engine::WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override;
    std::unique_ptr<engine::WebRequest> get(const std::string& url, const engine::WebRequestOptions& options) override;
};

}  // namespace platform
