// CurlHttpClient implementation: the main thread queues requests and wakes the worker; the
// worker owns every curl handle.
#include "platform/services/curl_http_client.h"

#include <curl/curl.h>

#include <array>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"

// Runs HTTP downloads on one worker thread, with a mutex guarding what it shares with the main
// thread. Get puts a Transfer in the incoming list and wakes the worker, which swaps the list out,
// attaches an easy handle to each transfer, drives them together and posts each result back
// through the world. A Transfer stays on the heap at a fixed address from Get until it finishes,
// because libcurl holds raw pointers to it, its error buffer and its URL owner.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::string url;
    HttpCompletion done;
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    // libcurl calls this as data arrives; answering less than it was given aborts the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // The cap is checked before the append, so the body never outgrows it. With the default of
        // 16777216 bytes, 16777000 held plus 1000 arriving makes 16778000 and aborts, while
        // exactly 16777216 passes. The flag lets FinishTransfers tell this abort from other write
        // errors.
        if (t->body.size() + bytes > t->maxBytes) {
            t->tooLarge = true;
            return 0;
        }
        t->body.insert(t->body.end(), data, data + bytes);
        return bytes;
    }
};

// The mutex guards incoming, stopping and the lifetime of multi. The worker reads multi without
// the lock, since it is set before the thread starts and only the worker clears it.
struct CurlHttpClient::Shared {
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    CURLM* multi = nullptr;
};

CurlHttpClient::CurlHttpClient(World& world, CurlHttpSettings settings)
    : world_(world), settings_(settings), shared_(std::make_unique<Shared>()) {}

// The lock must be released before the join, because the worker takes the same mutex to see the
// stop flag and again to clear multi. The wake-up ends its poll early, so the join needn't wait
// out the poll timeout.
CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        if (shared_->multi) curl_multi_wakeup(shared_->multi);
    }
    if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::Get(const std::string& url, HttpCompletion done) {
    if (!IsFetchableUrl(url)) {
        Log::Warning("HttpClient: refused an address that is not a plain http or https address");
        // Even a refusal is posted, not called directly, so a caller never has its completion run
        // inside Get.
        world_.PostToMainThread([done = std::move(done)] {
            HttpResponse response;
            response.error = "only http and https addresses are fetched";
            if (done) done(response);
        });
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    transfer->done = std::move(done);
    transfer->maxBytes = settings_.maxBodyBytes;
    std::lock_guard lock(shared_->mutex);
    // Starts the worker lazily. If no multi handle can be made, no thread is started, so this
    // branch is tried again at the next Get.
    if (!worker_.joinable()) {
        static std::once_flag globalInit;
        // Global set-up happens once per process, however many clients exist, and before any other
        // libcurl call here.
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        shared_->multi = curl_multi_init();
        if (!shared_->multi) {
            Log::Error("HttpClient: libcurl could not start");
            world_.PostToMainThread([done = std::move(transfer->done)] {
                HttpResponse response;
                response.error = "libcurl could not start";
                if (done) done(response);
            });
            return;
        }
        worker_ = std::thread([this] { RunWorker(); });
    }
    shared_->incoming.push_back(std::move(transfer));
    // A wake-up sent while the worker is not polling makes its next poll return at once, so a
    // request queued just after the swap is not left waiting.
    curl_multi_wakeup(shared_->multi);
}

void CurlHttpClient::StartTransfers(std::vector<std::unique_ptr<Transfer>>& fresh,
                                    std::vector<std::unique_ptr<Transfer>>& running) {
    for (auto& t : fresh) {
        t->easy = curl_easy_init();
        if (!t->easy) {
            HttpResponse response;
            response.error = "libcurl could not make a transfer";
            world_.PostToMainThread([done = std::move(t->done), response] {
                if (done) done(response);
            });
            // The transfer stays in fresh and is destroyed with it; it never joins the running
            // list.
            continue;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // IsFetchableUrl saw only the first address, so libcurl itself has to hold redirects to
        // the same schemes.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, settings_.timeoutMs);
        // Keeps libcurl from using signals for time-outs, which would be unsafe outside a
        // single-threaded program.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText.data());
        // Lets FinishTransfers get from a finished easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(shared_->multi, e);
        running.push_back(std::move(t));
    }
}

void CurlHttpClient::FinishTransfers(std::vector<std::unique_ptr<Transfer>>& running) {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(shared_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        HttpResponse response;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
        // Copied out now, because the message is no longer valid once its handle is removed from
        // the multi handle.
        const CURLcode code = msg->data.result;
        if (code != CURLE_OK) {
            // The most specific reason wins: our own size limit, then libcurl's detailed text,
            // then the general text for the code.
            if (t->tooLarge) response.error = "the answer is larger than the client accepts";
            else if (t->errorText[0]) response.error = t->errorText.data();
            else response.error = curl_easy_strerror(code);
        } else if (response.status < 200 || response.status > 299) {
            // The transfer itself worked but the server refused, for example with "HTTP 404"; the
            // body is left out of the response.
            response.error = "HTTP " + std::to_string(response.status);
        } else {
            response.ok = true;
            response.body = std::move(t->body);
        }
        curl_multi_remove_handle(shared_->multi, t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        // The lambda owns the completion and the response, so the Transfer can be erased right
        // after posting.
        world_.PostToMainThread([done = std::move(t->done), response = std::move(response)] {
            if (done) done(response);
        });
        std::erase_if(running, [t](const std::unique_ptr<Transfer>& r) { return r.get() == t; });
    }
}

void CurlHttpClient::RunWorker() {
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(shared_->mutex);
            // Checked once per round, before new work is taken; requests still in incoming are
            // then dropped with Shared.
            if (shared_->stopping) break;
            fresh.swap(shared_->incoming);
        }
        StartTransfers(fresh, running);
        int stillRunning = 0;
        curl_multi_perform(shared_->multi, &stillRunning);
        FinishTransfers(running);
        // Sleeps until a socket is ready, a wake-up arrives or 1000 ms pass, so the loop doesn't
        // spin while idle.
        curl_multi_poll(shared_->multi, nullptr, 0, 1000, nullptr);
    }
    // Easy handles have to leave the multi handle before it is cleaned up.
    for (auto& t : running) {
        curl_multi_remove_handle(shared_->multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    std::lock_guard lock(shared_->mutex);
    curl_multi_cleanup(shared_->multi);
    shared_->multi = nullptr;
}
