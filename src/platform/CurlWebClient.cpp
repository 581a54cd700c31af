#include "platform/CurlWebClient.h"

#include <curl/curl.h>

namespace platform {

namespace {

class CurlWebRequest final : public engine::WebRequest {
public:
    CurlWebRequest(const std::string& url, const engine::WebRequestOptions& options) : limit_(options.maxBodyBytes) {
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_) {
            finish("could not start a web request");
            return;
        }
        const long timeoutMs = options.timeoutSeconds > 0 ? static_cast<long>(options.timeoutSeconds * 1000) : 1;
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        // An address names a web document, never a local file or another protocol.
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Leaving the game never waits for a name lookup that is still going on.
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, "GlimmerSquad/1");
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlWebRequest::onBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) finish("could not start a web request");
    }

    ~CurlWebRequest() override {
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }

    bool poll() override {
        if (done_) return true;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            finish("the web request failed");
            return true;
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg == CURLMSG_DONE) done(msg->data.result);
        }
        return done_;
    }

    const std::string& error() const override { return error_; }
    const std::string& text() const override { return body_; }

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<CurlWebRequest*>(self);
        const size_t n = size * count;
        if (r->body_.size() + n > r->limit_) {
            r->tooLong_ = true;
            return 0;  // ends the transfer with a write error
        }
        r->body_.append(data, n);
        return n;
    }

    void done(CURLcode result) {
        if (tooLong_) return finish("the document is longer than " + std::to_string(limit_) + " bytes");
        if (result != CURLE_OK) return finish(errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result));
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 400) return finish("HTTP " + std::to_string(status));
        finish("");
    }

    void finish(const std::string& error) {
        done_ = true;
        error_ = error;
        if (!error_.empty()) body_.clear();
    }

    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    size_t limit_;
    std::string body_, error_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    bool done_ = false, tooLong_ = false;
};

}  // namespace

CurlWebClient::CurlWebClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }
CurlWebClient::~CurlWebClient() { curl_global_cleanup(); }

std::unique_ptr<engine::WebRequest> CurlWebClient::get(const std::string& url, const engine::WebRequestOptions& options) {
    return std::make_unique<CurlWebRequest>(url, options);
}

}  // namespace platform
