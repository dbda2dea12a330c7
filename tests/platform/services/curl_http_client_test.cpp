// The libcurl HTTP client against a small HTTP server of the test's own on the loopback
// address: bodies arrive on the main thread, error statuses and refused redirects fail with a
// reason, oversized answers are cut off, and addresses other than http and https never leave.
#include "platform/services/curl_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/test_world.h"

namespace {

// Answers each connection by the request's path, one connection at a time.
class LoopbackServer {
public:
    LoopbackServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            char buffer[2048];
            ssize_t got = recv(client, buffer, sizeof buffer - 1, 0);
            std::string request(buffer, got > 0 ? static_cast<size_t>(got) : 0);
            if (request.rfind("GET ", 0) != 0) {
                close(client);
                continue;
            }
            std::string path = request.substr(4, request.find(' ', 4) - 4);
            std::string answer;
            if (path == "/ok") answer = Reply("200 OK", "", "hello");
            else if (path == "/redirect-file") answer = Reply("302 Found", "Location: file:///etc/passwd\r\n", "");
            else if (path == "/big") answer = Reply("200 OK", "", std::string(4096, 'x'));
            else answer = Reply("404 Not Found", "", "no");
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        }
    }
    static std::string Reply(const std::string& status, const std::string& headers, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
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
