// HttpDownload: one GET through the world's HttpClient, waited for by the routine.
#include "sdk/tools/http_download.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/http_client.h"
#include "sdk/analytics/analytics.h"

namespace VkSDK::Tools {

namespace {
struct Answer {
    bool done = false;
    HttpResponse response;
};

// Both parameters are taken by value because the coroutine's frame outlives the call that created
// it.
Routine Fetch(std::string uri, DownloadHandler getData) {
    auto answer = std::make_shared<Answer>();
    World* world = World::Current();
    HttpClient* client = world ? world->GetService<HttpClient>() : nullptr;
    if (client) {
        // The callback shares ownership of the answer, so a response that arrives after the
        // routine was destroyed still writes into live memory.
        client->Get(uri, [answer](const HttpResponse& response) {
            answer->response = response;
            // Set last, so the waiting routine never sees done with the response still unfilled.
            answer->done = true;
        });
        // The awaited condition holds a plain pointer: the frame keeps the answer alive.
        const Answer* pending = answer.get();
        co_await WaitUntil([pending] { return pending->done; });
    } else {
        // Skips the wait and leaves through the same failure path as a failed request.
        answer->response.error = "there is no HTTP client";
    }
    const HttpResponse& r = answer->response;
    if (!r.ok) {
        if (getData) getData(nullptr);
        Log::Error("HttpDownload Error: " + r.error);
        Analytics::Analytics::Event({"HttpDownload", "Failed", r.error}, {1});
        co_return;
    }
    if (getData) getData(&r.body);
    Analytics::Analytics::Event({"HttpDownload", "Success"});
}
}  // namespace

// Not a coroutine itself: it moves its arguments into Fetch, whose frame holds no reference to
// this object, so a temporary HttpDownload may be used.
Routine HttpDownload::GetData(std::string uri, DownloadHandler getData) {
    return Fetch(std::move(uri), std::move(getData));
}

}  // namespace VkSDK::Tools
