// The Ogg Vorbis decoder: stb_vorbis compiled in this file with tracked allocations.
#include "platform/audio/vorbis_decoder.h"

// The headers stb_vorbis includes, first, so that its own includes inside the namespace below
// find them already included.
#include <alloca.h>
#include <assert.h>
#include <limits.h>
#include <malloc.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_set>

namespace {
// One decode's live allocations; the decoder runs on one thread at a time per stream, and each
// thread decodes one stream at a time.
thread_local std::unordered_set<void*>* liveAllocations = nullptr;
// No stream's set-up tables come near this; a damaged header can ask for gigabytes.
constexpr size_t kMaxAllocation = 64 * 1024 * 1024;

// Zeroed: on some errors the decoder frees pointers of a list it had not filled yet.
void* TrackedMalloc(size_t size) {
    if (size == 0 || size > kMaxAllocation || !liveAllocations) return nullptr;
    void* p = std::calloc(1, size);
    if (p) liveAllocations->insert(p);
    return p;
}

// Only what the decoder allocated is freed; anything else it hands back is left alone.
void TrackedFree(void* p) {
    if (p && liveAllocations && liveAllocations->erase(p) > 0) std::free(p);
}

uint32_t ReadLe32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// False when the comment header claims more comments than the stream has bytes. The decoder
// sizes its comment list from that count before reading a comment, and when the list cannot be
// allocated its clean-up reads through the missing list.
bool CommentCountPlausible(std::span<const uint8_t> bytes) {
    static const uint8_t kCommentPacket[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    const auto found = std::search(bytes.begin(), bytes.end(), std::begin(kCommentPacket), std::end(kCommentPacket));
    size_t at = static_cast<size_t>(found - bytes.begin()) + sizeof kCommentPacket;
    if (found == bytes.end() || at + 4 > bytes.size()) return true;  // the decoder refuses it itself
    const size_t vendor = ReadLe32(bytes, at);
    if (vendor > bytes.size() - at - 4) return true;  // likewise: its allocation is capped
    at += 4 + vendor;
    return at + 4 > bytes.size() || ReadLe32(bytes, at) <= bytes.size() / 4;
}

// Frees whatever the decoder left allocated when the decode ends.
class AllocationScope {
public:
    AllocationScope() { liveAllocations = &live_; }
    ~AllocationScope() {
        liveAllocations = nullptr;
        for (void* p : live_) std::free(p);
    }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

private:
    std::unordered_set<void*> live_;
};
}  // namespace

// Its internals stay in this namespace; its API functions keep their C names (the header declares
// them extern "C"), so they take the place of the system library's copies, which nothing else
// calls.
namespace sortie_vorbis {
#define malloc(size) TrackedMalloc(static_cast<size_t>(size))
#define free(p) TrackedFree(p)
#define realloc(p, size) nullptr
#include <stb_vorbis.h>
#undef malloc
#undef free
#undef realloc
}  // namespace sortie_vorbis

std::optional<VorbisStream> DecodeVorbis(std::span<const uint8_t> bytes, int64_t maxFrames, int& error) {
    using namespace sortie_vorbis;
    AllocationScope scope;
    error = 0;
    if (!CommentCountPlausible(bytes)) {
        error = VORBIS_invalid_setup;
        return std::nullopt;
    }
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    VorbisStream stream;
    stream.channels = info.channels;
    stream.frequency = static_cast<int>(info.sample_rate);
    if (stream.channels >= 1 && stream.channels <= 255) {
        const auto channels = static_cast<size_t>(stream.channels);
        // Decode frame blocks until the stream ends; the length header of a damaged file cannot
        // be trusted, so it only sizes the first reservation.
        const unsigned expected = stb_vorbis_stream_length_in_samples(vorbis);
        if (expected > 0 && int64_t(expected) <= maxFrames) stream.interleaved.reserve(size_t(expected) * channels);
        std::vector<float> block(4096 * channels);
        while (int64_t(stream.interleaved.size() / channels) <= maxFrames) {
            const int frames =
                stb_vorbis_get_samples_float_interleaved(vorbis, stream.channels, block.data(), int(block.size()));
            if (frames <= 0) break;
            stream.interleaved.insert(stream.interleaved.end(), block.begin(),
                                      block.begin() + frames * stream.channels);
        }
    }
    stb_vorbis_close(vorbis);
    return stream;
}
