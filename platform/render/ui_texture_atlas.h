// UiTextureAtlas: where the UI's smaller images sit in one shared texture, so that consecutive
// widgets with different pictures draw in one call (each draw with its own texture costs the
// software renderer a state change on the app's thread and in every tile it touches). Images are
// packed on shelves, each inside a border of kBorder texels that repeats its edge, so a filtered
// sample at its edge sees what clamping at the edge of a texture of its own gives. An image over
// kMaxImage texels a side keeps its own texture. The atlas never moves a placed image; when an
// image does not fit, it is left out for the rest of the frame and the atlas starts afresh at the
// next one (every image is written again). GL-free: the renderer writes what Place asks for.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/ui_draw_list.h"

class UiTextureAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kMaxImage = 512;
    static constexpr int kBorder = 2;

    struct Slot {
        int x = 0, y = 0;  // the image's top-left texel in the atlas
    };

    // Starts a frame: an atlas that filled up in the last one is emptied.
    void BeginFrame();
    // The image's slot, or none (too large, or no room left this frame). `upload` is set when the
    // image's pixels (with their border, see Bordered) must be written at slot - kBorder: the
    // first time it is placed, and when its version changes.
    std::optional<Slot> Place(const std::shared_ptr<const Image>& image, uint64_t version, bool& upload);
    // Maps a texture coordinate of the image (v = 0 at its top row) into the atlas.
    static void MapUv(const Slot& slot, const Image& image, float& u, float& v);
    // The image's pixels inside a border that repeats its edge texels: (w + 2 kBorder) x
    // (h + 2 kBorder) RGBA rows, top to bottom.
    static void Bordered(const Image& image, std::vector<uint8_t>& out);
    // Whether every texture coordinate of the command lies within its image (clamped sampling
    // outside it would read the neighbours in the atlas).
    static bool UvInside(const UiDrawList& list, const UiDrawCommand& command);

    size_t PlacedCount() const { return entries_.size(); }
    uint64_t Resets() const { return resets_; }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        Slot slot;
        int width = 0, height = 0;
        uint64_t version = 0;
    };
    struct Shelf {
        int y = 0, height = 0, nextX = 0;
    };
    std::optional<Slot> Reserve(int width, int height);

    std::unordered_map<const Image*, Entry> entries_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    bool full_ = false;
    uint64_t resets_ = 0;
};
