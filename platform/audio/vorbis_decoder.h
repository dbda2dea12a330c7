// Decodes a whole Ogg Vorbis stream held in memory. stb_vorbis is built here, in a namespace of
// its own, with its allocations routed through a tracker: on some errors in a damaged set-up
// header it returns without freeing what it allocated, and the tracker frees whatever is left
// once the stream is done, on every path. It also refuses allocations a damaged header asks for
// that no real stream needs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct VorbisStream {
    int channels = 0;
    int frequency = 0;
    std::vector<float> interleaved;  // frames * channels samples
};

// The decoded stream (at most `maxFrames` frames, and possibly none), or nothing with the
// decoder's error code when the stream cannot be opened.
std::optional<VorbisStream> DecodeVorbis(std::span<const uint8_t> bytes, int64_t maxFrames, int& error);
