// The libcurl HTTP client against a small HTTP server of the test's own on the loopback
// address: bodies arrive on the main thread, error statuses and refused redirects fail with a
// reason, oversized answers are cut off, and addresses other than http and https never leave.
#include "platform/services/curl_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/loopback_http_server.h"
#include "tests/support/test_world.h"

namespace {

// The answers the tests ask for, by path.
class LoopbackServer : public LoopbackHttpServer {
public:
    LoopbackServer() {
        SetBody("/ok", "hello");
        SetRoute("/redirect-file", {"302 Found", "Location: file:///etc/passwd\r\n", ""});
        SetBody("/big", std::string(4096, 'x'));
    }
};

class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClientTest() {
        CurlHttpSettings settings;
        settings.maxBodyBytes = 1024;
        settings.timeoutMs = 5000;
        client = static_cast<CurlHttpClient*>(
            world.GetWorld().AddService(std::make_unique<CurlHttpClient>(world.GetWorld(), settings)));
    }
    // Gets `url` and steps frames until the completion has run (at most a few seconds).
    HttpResponse Fetch(const std::string& url) {
        std::optional<HttpResponse> answer;
        std::thread::id ranOn;
        client->Get(url, [&](const HttpResponse& r) {
            answer = r;
            ranOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(answer.has_value());  // never within the call
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!answer && std::chrono::steady_clock::now() < until) {
            world.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(answer.has_value()) << url;
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        return answer.value_or(HttpResponse{});
    }
    TestWorld world;
    CurlHttpClient* client = nullptr;
    LoopbackServer server;
};

TEST_F(CurlHttpClientTest, ABodyArrivesOnTheMainThread) {
    HttpResponse r = Fetch(server.Url("/ok"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), "hello");
}

TEST_F(CurlHttpClientTest, FailuresCarryTheirReasonAndNoBody) {
    HttpResponse missing = Fetch(server.Url("/missing"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "HTTP 404");
    EXPECT_TRUE(missing.body.empty());

    HttpResponse redirected = Fetch(server.Url("/redirect-file"));  // redirects stay on http and https
    EXPECT_FALSE(redirected.ok);
    EXPECT_FALSE(redirected.error.empty());

    HttpResponse big = Fetch(server.Url("/big"));
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.error, "the answer is larger than the client accepts");
}

TEST_F(CurlHttpClientTest, OtherSchemesAndUnreachableHostsFailWithoutHanging) {
    for (const char* refused : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        HttpResponse r = Fetch(refused);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "only http and https addresses are fetched");
    }
    HttpResponse closed = Fetch("http://127.0.0.1:1/");
    EXPECT_FALSE(closed.ok);
    EXPECT_FALSE(closed.error.empty());
}

TEST(CurlHttpClientLifetimeTest, DestroyingTheWorldAbortsTransfersInFlight) {
    LoopbackServer server;
    int completions = 0;
    {
        TestWorld world;
        auto* client = static_cast<CurlHttpClient*>(
            world.GetWorld().AddService(std::make_unique<CurlHttpClient>(world.GetWorld())));
        for (int i = 0; i < 5; ++i) client->Get(server.Url("/ok"), [&](const HttpResponse&) { ++completions; });
    }
    EXPECT_EQ(completions, 0);  // the world ended before any completion could run
}

}  // namespace
