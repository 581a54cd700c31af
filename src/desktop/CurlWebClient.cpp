#include "desktop/CurlWebClient.h"

#include "desktop/CurlLibrary.h"

namespace platform {

namespace {

class CurlWebRequest final : public engine::WebRequest {
public:
    // Starts once libcurl is loaded: a request made while it is still loading waits for it
    // in poll(), so no frame waits for the library.
    CurlWebRequest(const std::string& url, const engine::WebRequestOptions& options)
        : url_(url), options_(options), limit_(options.maxBodyBytes) {
        if (CurlLibrary::State s = CurlLibrary::request(); s != CurlLibrary::State::Loading) start(s);
    }

    ~CurlWebRequest() override {
        if (multi_ && easy_) curl_->multi_remove_handle(multi_, easy_);
        if (easy_) curl_->easy_cleanup(easy_);
        if (multi_) curl_->multi_cleanup(multi_);
    }

    bool poll() override {
        if (done_) return true;
        if (!curl_) {
            const CurlLibrary::State s = CurlLibrary::request();
            if (s == CurlLibrary::State::Loading) return false;
            start(s);
            if (done_) return true;
        }
        int running = 0;
        if (curl_->multi_perform(multi_, &running) != CURLM_OK) {
            finish("the web request failed");
            return true;
        }
        int left = 0;
        while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
            if (msg->msg == CURLMSG_DONE) done(msg->data.result);
        }
        return done_;
    }

    const std::string& error() const override { return error_; }
    const std::string& text() const override { return body_; }

private:
    void start(CurlLibrary::State state) {
        curl_ = state == CurlLibrary::State::Ready ? CurlLibrary::get() : nullptr;
        if (!curl_) {
            finish("could not start a web request");
            return;
        }
        const std::string& url = url_;
        const engine::WebRequestOptions& options = options_;
        easy_ = curl_->easy_init();
        multi_ = curl_->multi_init();
        if (!easy_ || !multi_) {
            finish("could not start a web request");
            return;
        }
        const long timeoutMs = options.timeoutSeconds > 0 ? static_cast<long>(options.timeoutSeconds * 1000) : 1;
        curl_->easy_setopt(easy_, CURLOPT_URL, url.c_str());
        // An address names a web document, never a local file or another protocol.
        curl_->easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_->easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
        curl_->easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_->easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_->easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Leaving the game never waits for a name lookup that is still going on.
        curl_->easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
        curl_->easy_setopt(easy_, CURLOPT_USERAGENT, "GlimmerSquad/1");
        curl_->easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_->easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlWebRequest::onBody);
        curl_->easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (curl_->multi_add_handle(multi_, easy_) != CURLM_OK) finish("could not start a web request");
    }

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
        if (result != CURLE_OK) return finish(errorBuffer_[0] ? errorBuffer_ : curl_->easy_strerror(result));
        long status = 0;
        curl_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        // Only a success answer is the document: an interim, redirect or error answer is not,
        // whatever body it carries.
        if (status < 200 || status > 299) return finish("HTTP " + std::to_string(status));
        finish("");
    }

    void finish(const std::string& error) {
        done_ = true;
        error_ = error;
        if (!error_.empty()) body_.clear();
    }

    std::string url_;
    engine::WebRequestOptions options_;
    const CurlLibrary* curl_ = nullptr;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    size_t limit_;
    std::string body_, error_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    bool done_ = false, tooLong_ = false;
};

}  // namespace

CurlWebClient::CurlWebClient() = default;
CurlWebClient::~CurlWebClient() = default;

std::unique_ptr<engine::WebRequest> CurlWebClient::get(const std::string& url,
                                                       const engine::WebRequestOptions& options) {
    return std::make_unique<CurlWebRequest>(url, options);
}

}  // namespace platform
