// HttpDownload: downloading bytes over HTTP as a routine (namespace VkSDK::Tools). The caller
// starts the routine on one of its behaviours; it ends when the answer has been delivered.
// Only http and https addresses are fetched (the world's HttpClient refuses the rest).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/routine.h"

namespace VkSDK::Tools {

// Receives the bytes, or nullptr on any failure; the pointer is valid for the call.
using DownloadHandler = std::function<void(const std::vector<uint8_t>* data)>;

class HttpDownload {
public:
    // On failure: getData(nullptr) first, then the error line "HttpDownload Error: " + error and
    // the events HttpDownload_Failed and HttpDownload_Failed_<error>. On success: getData(bytes),
    // then HttpDownload_Success. `getData` may be empty.
    Routine GetData(std::string uri, DownloadHandler getData);
};

}  // namespace VkSDK::Tools
