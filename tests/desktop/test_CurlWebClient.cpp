// Web requests: a document over loopback, and what is refused or reported as an error.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackHttpServer.h"
#include "desktop/CurlWebClient.h"

using testhttp::LoopbackHttpServer;

namespace {

// Polls as a routine does once a frame, until done.
std::unique_ptr<engine::WebRequest> fetch(const std::string& url, engine::WebRequestOptions options = {}) {
    static platform::CurlWebClient client;
    auto request = client.get(url, options);
    // The limit keeps a request that never ends from hanging the test. After ten seconds it is
    // returned unfinished, and the caller's checks fail instead.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->poll() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return request;
}

}  // namespace

TEST(CurlWebClient, FetchesTheDocumentWithoutWaitingForIt) {
    LoopbackHttpServer server({200, R"({"EnableReviewReward": true})"});
    static platform::CurlWebClient client;
    auto request = client.get(server.url(), {});
    EXPECT_FALSE(request->poll()) << "the first poll returns before the answer";
    // The unfinished first request is dropped here, and fetch() polls a new one to its end.
    request = fetch(server.url());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), R"({"EnableReviewReward": true})");
}

TEST(CurlWebClient, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
        auto request = fetch(url);
        // The refusal must arrive as an error on a finished request; get() still returns an object
        // to poll.
        EXPECT_NE(request->error(), "") << url;
        EXPECT_EQ(request->text(), "") << url;
    }
}

TEST(CurlWebClient, OnlyASuccessAnswerIsADocument) {
    const std::string body = R"({"EnableReviewReward": true})";
    struct Case {
        int status;
        bool document;
    };
    // The cases stand on both sides of the success range: 200 and 299 are documents, 101 and 300
    // are not. The server sends the same body each time, so only the status decides.
    for (const Case& c : {Case{200, true}, Case{201, true}, Case{299, true}, Case{101, false}, Case{300, false},
                          Case{302, false}, Case{399, false}, Case{404, false}, Case{503, false}}) {
        LoopbackHttpServer server({c.status, body});
        auto request = fetch(server.url());
        EXPECT_EQ(request->error(), c.document ? "" : "HTTP " + std::to_string(c.status)) << c.status;
        EXPECT_EQ(request->text(), c.document ? body : "") << c.status;
    }
}

TEST(CurlWebClient, ErrorsSayWhatWentWrong) {
    LoopbackHttpServer missing({404, "gone"}), silent({200, "", true}), large({200, std::string(2000, 'x')});
    EXPECT_EQ(fetch(missing.url())->error(), "HTTP 404");
    EXPECT_EQ(fetch(missing.url())->text(), "") << "an error's body is not handed on";
    engine::WebRequestOptions quick;
    // Far shorter than the ten seconds of fetch(), so the error comes from the request's own time
    // limit.
    quick.timeoutSeconds = 0.3;
    EXPECT_NE(fetch(silent.url(), quick)->error().find("timed out"), std::string::npos);
    engine::WebRequestOptions small;
    // The body is 2000 bytes. A limit of 1999 refuses it and the limit of 2000 below accepts it,
    // so a document of exactly the limit is allowed.
    small.maxBodyBytes = 1999;
    EXPECT_EQ(fetch(large.url(), small)->error(), "the document is longer than 1999 bytes");
    small.maxBodyBytes = 2000;
    EXPECT_EQ(fetch(large.url(), small)->error(), "");
    // Nothing listens on a port the server had and gave up.
    int closedPort;
    {
        // The inner scope ends the server before the fetch, leaving a port number that was valid a
        // moment ago.
        LoopbackHttpServer gone({200, ""});
        closedPort = gone.port();
    }
    EXPECT_NE(fetch("http://127.0.0.1:" + std::to_string(closedPort) + "/")->error(), "");
}
