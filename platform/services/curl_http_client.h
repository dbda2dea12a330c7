// CurlHttpClient: the real HttpClient on libcurl. Transfers run on one worker thread of its own
// (started at the first request) through a curl multi handle, so any number run at once; each
// completion is handed to the main thread with World::PostToMainThread. Only http and https
// are allowed, for the first address and for every redirect; bodies are capped. Destroying the
// client (with its world) aborts what is still running; those completions never run.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/http_client.h"

class World;

struct CurlHttpSettings {
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;
    size_t maxBodyBytes = size_t(16) << 20;
    long maxRedirects = 5;
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(World& world, CurlHttpSettings settings = {});
    ~CurlHttpClient() override;

    void Get(const std::string& url, HttpCompletion done) override;

private:
    struct Transfer;
    struct Shared;
    void RunWorker();
    void StartTransfers(std::vector<std::unique_ptr<Transfer>>& fresh, std::vector<std::unique_ptr<Transfer>>& running);
    void FinishTransfers(std::vector<std::unique_ptr<Transfer>>& running);

    World& world_;
    CurlHttpSettings settings_;
    std::unique_ptr<Shared> shared_;
    std::thread worker_;
};
