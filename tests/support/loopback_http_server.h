// LoopbackHttpServer: a small HTTP server of the tests' own on the loopback address, for tests
// that drive the real HTTP client. It answers each connection by the request's path from a table
// of routes (status line, extra header lines, body), one connection at a time, on its own thread;
// paths without a route answer 404. Routes may be set while it runs.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Route {
        std::string status = "200 OK";
        std::string headers;  // each line ends in "\r\n"
        std::string body;
    };

    LoopbackHttpServer() {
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
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void SetRoute(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }
    void SetBody(const std::string& path, std::string body) { SetRoute(path, Route{"200 OK", "", std::move(body)}); }
    // The paths asked for so far, in order.
    std::vector<std::string> Requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }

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
            const std::string path = request.substr(4, request.find(' ', 4) - 4);
            Route route{"404 Not Found", "", "no"};
            {
                std::lock_guard lock(mutex_);
                requested_.push_back(path);
                if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
            }
            const std::string answer = "HTTP/1.1 " + route.status + "\r\n" + route.headers +
                                       "Content-Length: " + std::to_string(route.body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + route.body;
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requested_;
};
