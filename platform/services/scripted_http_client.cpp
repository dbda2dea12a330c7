// ScriptedHttpClient implementation.
#include "platform/services/scripted_http_client.h"

// Answers requests from a table of prepared responses, chosen when Get is called and handed over
// at the next platform-events phase.
void ScriptedHttpClient::SetBody(const std::string& url, const std::string& body) {
    HttpResponse response;
    response.ok = true;
    response.status = 200;
    response.body.assign(body.begin(), body.end());
    responses_[url] = std::move(response);
}

void ScriptedHttpClient::Get(const std::string& url, HttpCompletion done) {
    HttpResponse response;
    if (!IsFetchableUrl(url)) {
        response.error = "only http and https addresses are fetched";
    } else {
        // Refused addresses are not recorded; unknown ones are, before their 404.
        requested_.push_back(url);
        auto it = responses_.find(url);
        if (it != responses_.end()) {
            // A copy, so the table entry serves repeated requests and later changes don't affect
            // queued answers.
            response = it->second;
        } else {
            response.status = 404;
            response.error = "HTTP 404";
        }
    }
    pending_.push_back({std::move(response), std::move(done)});
}

void ScriptedHttpClient::OnPlatformEvents(World&) {
    // Emptied before any completion runs, so a Get made inside one waits for the next phase.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& p : due)
        if (p.done) p.done(p.response);
}
