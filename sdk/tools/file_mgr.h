// FileMgr: whole-file reads and writes for the SDK (namespace VkSDK::Tools). Failures never
// reach the caller: they are logged with the "FileMgr: " prefix and raised as the analytics
// events FireMgr_<step>_Failed and FireMgr_<step>_Failed_<kind>, where the kind is one of
// FileNotFound, DirectoryNotFound, AccessDenied, FileTooLarge or IOError. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VkSDK::Tools {

class FileMgr {
public:
    // A regular file exists at `path`; false for "" and for a path ending in a separator.
    bool Exists(const std::string& path) const;
    // Writes the whole file through a temporary beside it and a rename, so a crash never
    // leaves a half-written file; returns whether it was written.
    bool SaveFile(const std::vector<uint8_t>& bytes, const std::string& path);
    // The whole file, or nullopt. Files of 2 GiB or more are refused.
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& filePath);

    static constexpr uint64_t MaxFileBytes = (uint64_t(1) << 31) - 1;
};

}  // namespace VkSDK::Tools
