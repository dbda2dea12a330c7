// HttpClient: asynchronous HTTP GET of bytes. Only http and https addresses are fetched; any
// other address fails without touching the network. The completion runs once, later, on the
// main thread (in a platform-events phase), whatever the outcome. Found with
// World::GetService<HttpClient>(); Get is called on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_service.h"

struct HttpResponse {
    bool ok = false;  // a 2xx answer arrived in full
    long status = 0;  // the HTTP status, 0 when none arrived
    std::vector<uint8_t> body;
    std::string error;  // why it failed: a network error, or "HTTP <status>"
};

using HttpCompletion = std::function<void(const HttpResponse&)>;

class HttpClient : public EngineService {
public:
    const char* ServiceName() const override { return "http"; }
    virtual void Get(const std::string& url, HttpCompletion done) = 0;
};

// True for an http:// or https:// address (any letter case) with a host part, at most
// MaxHttpUrlLength bytes, without spaces or control characters.
bool IsFetchableUrl(std::string_view url);
inline constexpr size_t MaxHttpUrlLength = 2048;
