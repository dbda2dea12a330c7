// ScriptedHttpClient: the HttpClient for tests and offline runs. Answers come from a table of
// canned responses by address (anything else answers "HTTP 404"); each is delivered in the
// next platform-events phase, on the main thread. The address filter is the real one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/http_client.h"

class ScriptedHttpClient : public HttpClient {
public:
    void Get(const std::string& url, HttpCompletion done) override;
    void OnPlatformEvents(World& world) override;

    // The answer to every later Get of `url`.
    void SetResponse(const std::string& url, HttpResponse response) { responses_[url] = std::move(response); }
    void SetBody(const std::string& url, const std::string& body);
    const std::vector<std::string>& Requested() const { return requested_; }

private:
    struct Pending {
        HttpResponse response;
        HttpCompletion done;
    };
    std::map<std::string, HttpResponse> responses_;
    std::vector<Pending> pending_;
    std::vector<std::string> requested_;
};
