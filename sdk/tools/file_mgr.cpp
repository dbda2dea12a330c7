// FileMgr: reads and writes with their failure reports.
#include "sdk/tools/file_mgr.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "sdk/analytics/analytics.h"

namespace VkSDK::Tools {

namespace {
namespace fs = std::filesystem;

// Turns an error number into the kind that ends a failure event. Callers pass both errno and the
// value of a filesystem error_code. An unlisted number falls to the default, so a full disk
// (ENOSPC) is reported as IOError.
const char* KindOf(int error) {
    switch (error) {
        case ENOENT:
            return "FileNotFound";
        case ENOTDIR:
            return "DirectoryNotFound";
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return "AccessDenied";
        case EFBIG:
            return "FileTooLarge";
        default:
            return "IOError";
    }
}

// Only reports; the caller still has to return its own failure value. The message, which may
// contain a path, goes to the log alone, while the event carries just the step and the kind.
void Fail(const char* step, const std::string& message, const char* kind) {
    Log::Error(std::string("FileMgr: ") + step + " Error:" + message);
    Analytics::Analytics::Event({"FireMgr", step, "Failed", kind}, {2});
}
}  // namespace

bool FileMgr::Exists(const std::string& path) const {
    // The empty test must come first, because back() on an empty string is undefined.
    if (path.empty() || path.back() == '/' || path.back() == '\\') return false;
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as not
    // existing.
    return fs::is_regular_file(path, ec);
}

bool FileMgr::SaveFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    Log::Info("FileMgr: SaveFile Path:" + path);
    if (path.empty() || path.back() == '/') {
        Fail("SaveFile", "the path names no file", "FileNotFound");
        return false;
    }
    const fs::path target(path);
    std::error_code ec;
    // A bare name such as "a.bin" has an empty parent and means the working directory, so it skips
    // the folder test. A missing folder is reported, not created.
    if (!target.parent_path().empty() && !fs::is_directory(target.parent_path(), ec)) {
        Fail("SaveFile", "the folder " + target.parent_path().string() + " does not exist", "DirectoryNotFound");
        return false;
    }
    // "data/a.bin" is written as "data/a.bin.tmp". Staying in the same folder lets the rename swap
    // the file in without copying. Two saves to one path share this name, so they must not
    // overlap.
    const std::string temporary = path + ".tmp";
    {
        // Truncation discards what an interrupted save may have left. The inner block ends before
        // the rename so that the stream is closed by then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            // errno is copied at once, since building the message and logging can change it.
            const int error = errno;
            Fail("SaveFile", std::strerror(error), KindOf(error));
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Small writes may still sit in the stream's buffer; flushing brings a failure such as a
        // full disk to light before the old file is replaced.
        out.flush();
        if (!out) {
            // Taken before close and remove, which may both overwrite errno.
            const int error = errno;
            out.close();
            fs::remove(temporary, ec);
            Fail("SaveFile", std::string("writing failed: ") + std::strerror(error), KindOf(error));
            return false;
        }
    }
    // Replaces an existing target; until this succeeds the old contents remain untouched.
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        Fail("SaveFile", ec.message(), KindOf(ec.value()));
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> FileMgr::ReadFile(const std::string& filePath) {
    Log::Info("FileMgr: ReadFile Path:" + filePath);
    std::error_code ec;
    // An error while looking also yields false here, so it is reported as FileNotFound too.
    if (!fs::exists(filePath, ec)) {
        Fail("ReadFile", "Could not find file " + filePath, "FileNotFound");
        return std::nullopt;
    }
    // A folder gets the same kind that KindOf gives EISDIR.
    if (fs::is_directory(filePath, ec)) {
        Fail("ReadFile", "the path is a folder: " + filePath, "AccessDenied");
        return std::nullopt;
    }
    const uintmax_t size = fs::file_size(filePath, ec);
    // ec is tested first because the size means nothing after an error. 2147483647 bytes pass and
    // 2147483648 are refused.
    if (ec || size > MaxFileBytes) {
        Fail("ReadFile", ec ? ec.message() : "the file is 2 GiB or larger", ec ? KindOf(ec.value()) : "FileTooLarge");
        return std::nullopt;
    }
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        const int error = errno;
        Fail("ReadFile", std::strerror(error), KindOf(error));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that shrank after it was measured; one that grew yields its first `size`
    // bytes. An empty file passes as 0 == 0 and returns an empty vector, not nullopt.
    if (static_cast<uintmax_t>(in.gcount()) != size) {
        Fail("ReadFile", "the file ended early", "IOError");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace VkSDK::Tools
