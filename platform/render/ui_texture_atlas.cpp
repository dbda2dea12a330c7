// UiTextureAtlas: shelf packing, the repeated border and texture coordinate mapping.
#include "platform/render/ui_texture_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/content/resources.h"

// Packs UI images into one shared texture and tells the caller when an image's pixels must be
// written. Place finds or creates an image's entry, taking new room from Reserve, and MapUv turns
// the image's coordinates into atlas ones. The packing is thrown away only here, after a frame in
// which an image found no room, so slots handed out during a frame stay valid until the next one
// starts.
void UiTextureAtlas::BeginFrame() {
    if (!full_) return;
    full_ = false;
    entries_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    ++resets_;
}

std::optional<UiTextureAtlas::Slot> UiTextureAtlas::Reserve(int width, int height) {
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    // A shelf takes an image that fills at least three quarters of its height, which limits wasted
    // rows: a 100-high image opens a shelf of 104, which then accepts images 74 to 100 high.
    for (Shelf& s : shelves_)
        if (h <= s.height && h * 4 >= s.height * 3 && s.nextX + w <= kSize) {
            const Slot slot{s.nextX + kBorder, s.y + kBorder};
            s.nextX += w;
            return slot;
        }
    // Only the height is tested, since Place caps the width far below kSize.
    if (nextShelfY_ + h > kSize) return std::nullopt;
    shelves_.push_back({nextShelfY_, h, w});
    const Slot slot{kBorder, nextShelfY_ + kBorder};
    nextShelfY_ += h;
    return slot;
}

std::optional<UiTextureAtlas::Slot> UiTextureAtlas::Place(const std::shared_ptr<const Image>& image,
                                                          uint64_t version, bool& upload) {
    upload = false;
    if (!image || image->width <= 0 || image->height <= 0 || image->width > kMaxImage ||
        image->height > kMaxImage ||
        image->rgba.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        return std::nullopt;
    auto it = entries_.find(image.get());
    // A different image at a recycled address, or one of another size, needs a new place.
    if (it != entries_.end() && (it->second.image.lock() != image || it->second.width != image->width ||
                                 it->second.height != image->height))
        it = entries_.end();
    if (it == entries_.end()) {
        // After one image has failed to fit, new ones are refused untried until BeginFrame, while
        // those already placed still get their slots.
        if (full_) return std::nullopt;
        const std::optional<Slot> slot = Reserve(image->width, image->height);
        if (!slot) {
            full_ = true;
            return std::nullopt;
        }
        Entry& e = entries_[image.get()];
        e = {image, *slot, image->width, image->height, version};
        upload = true;
        return e.slot;
    }
    if (it->second.version != version) {
        it->second.version = version;
        upload = true;
    }
    return it->second.slot;
}

void UiTextureAtlas::MapUv(const Slot& slot, const Image& image, float& u, float& v) {
    constexpr float kInverse = 1.0f / kSize;
    u = (static_cast<float>(slot.x) + u * static_cast<float>(image.width)) * kInverse;
    v = (static_cast<float>(slot.y) + v * static_cast<float>(image.height)) * kInverse;
}

void UiTextureAtlas::Bordered(const Image& image, std::vector<uint8_t>& out) {
    const int w = image.width, h = image.height, bw = w + 2 * kBorder, bh = h + 2 * kBorder;
    out.resize(static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4);
    for (int y = 0; y < bh; ++y) {
        // Clamping repeats the edge rows: with h = 10, output rows 0 to 2 read source row 0 and
        // rows 11 to 13 read row 9. The image must not be empty.
        const int sy = std::clamp(y - kBorder, 0, h - 1);
        const uint8_t* src = &image.rgba[static_cast<size_t>(sy) * static_cast<size_t>(w) * 4];
        uint8_t* dst = &out[static_cast<size_t>(y) * static_cast<size_t>(bw) * 4];
        for (int x = 0; x < kBorder; ++x) {
            std::memcpy(dst + x * 4, src, 4);
            std::memcpy(dst + (kBorder + w + x) * 4, src + (w - 1) * 4, 4);
        }
        std::memcpy(dst + kBorder * 4, src, static_cast<size_t>(w) * 4);
    }
}

bool UiTextureAtlas::UvInside(const UiDrawList& list, const UiDrawCommand& command) {
    const size_t end = std::min<size_t>(list.indices.size(), size_t{command.firstIndex} + command.indexCount);
    for (size_t i = command.firstIndex; i < end; ++i) {
        const uint32_t k = list.indices[i];
        if (k >= list.vertices.size()) return false;
        const UiVertex& p = list.vertices[k];
        // The negated test makes NaN coordinates fail too.
        if (!(p.u >= 0 && p.u <= 1 && p.v >= 0 && p.v <= 1)) return false;
    }
    return true;
}
