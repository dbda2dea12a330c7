// Sprite: whole-image sprites, sheet regions and the placeholder.
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace {
// Resolves a path to a shared sprite and works out which part of its picture needs drawing. Load
// splits the path at '#', fetches the image through Resources and takes rectangle and borders from
// the sheet that ParseSheet built, or returns one shared placeholder on failure. The sheet loader
// must be registered before a sheet is requested, so Load does that first. Outline runs
// separately: it scans the alpha inside the sprite's rectangle, trims a polygon with Cut and keeps
// the result in the sprite.
struct SpriteSheet {
    bool hasBorder = false;
    Vector4 border;
    std::map<std::string, std::pair<Rect, Vector4>> regions;
};

// Succeeds only for an array of exactly n numbers; out must have room for n floats.
bool ReadNumbers(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

std::shared_ptr<SpriteSheet> ParseSheet(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The last argument turns parse exceptions off: bad JSON comes back as a discarded value,
    // which the next test catches.
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning(path + ": malformed sprite sheet");
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    float b[4] = {0, 0, 0, 0};
    if (auto it = root.find("border"); it != root.end()) {
        if (ReadNumbers(*it, b, 4)) {
            sheet->hasBorder = true;
            sheet->border = {b[0], b[1], b[2], b[3]};
        } else {
            Log::Warning(path + ": $.border: expected [left, bottom, right, top]; ignored");
        }
    }
    if (auto it = root.find("sprites"); it != root.end() && it->is_object()) {
        for (auto& [name, entry] : it->items()) {
            float r[4];
            // contains is tested first because operator[] on a non-const object would insert a
            // missing key. A bad entry drops only itself; the rest of the sheet still loads.
            if (!entry.is_object() || !entry.contains("rect") || !ReadNumbers(entry["rect"], r, 4)) {
                Log::Warning(path + ": $.sprites." + name + ".rect: expected [x, y, width, height]; skipped");
                continue;
            }
            float eb[4] = {0, 0, 0, 0};
            if (entry.contains("border") && !ReadNumbers(entry["border"], eb, 4))
                Log::Warning(path + ": $.sprites." + name + ".border: expected [left, bottom, right, top]; ignored");
            sheet->regions[name] = {Rect{r[0], r[1], r[2], r[3]}, Vector4{eb[0], eb[1], eb[2], eb[3]}};
        }
    }
    return sheet;
}

void RegisterSheetLoader() {
    static std::once_flag once;
    std::call_once(once, [] {
        Resources::RegisterLoader<SpriteSheet>(
            {".sheet.json"},
            [](const std::string& path, const std::vector<uint8_t>& bytes) { return ParseSheet(path, bytes); });
    });
}

void ReportMissing(const std::string& path, const std::string& why) {
    static std::set<std::string> reported;
    // insert reports true only for a path not seen before. The key is the full path with its
    // region, so a later failure of that path for another reason stays silent.
    if (reported.insert(path).second) Log::Warning("Sprite: '" + path + "' " + why + "; a placeholder is shown");
}
}  // namespace

namespace {
// Keeps the part of a convex polygon where a x + b y <= c.
std::vector<Vector2> Cut(const std::vector<Vector2>& polygon, float a, float b, float c) {
    std::vector<Vector2> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& p = polygon[i];
        const Vector2& q = polygon[(i + 1) % polygon.size()];
        const float dp = a * p.x + b * p.y - c, dq = a * q.x + b * q.y - c;
        if (dp <= 0) kept.push_back(p);
        // An edge is split only when its ends lie strictly on opposite sides, so a corner exactly
        // on the line is not added twice. With dp = -1 and dq = 3 the new corner is a quarter of
        // the way from p to q.
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) kept.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    return kept;
}

// Shoelace sum; fabs makes the result independent of winding. A 4 by 2 rectangle sums to 16 or -16
// and gives 8.
float Area(const std::vector<Vector2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& p = polygon[i];
        const Vector2& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) * 0.5f;
}
}  // namespace

SpriteOutline SpriteOutline::Of(const Image& image, const Rect& pixels) {
    // Rounded outwards so that partly covered texels count, and clamped to the image so that the
    // scan stays inside its rows.
    const int x0 = std::max(0, static_cast<int>(std::floor(pixels.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(pixels.y)));
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(pixels.XMax())));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(pixels.YMax())));
    if (x1 <= x0 || y1 <= y0 || pixels.width <= 0 || pixels.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return {};
    // The texels that show, by their columns, rows and both diagonals.
    int minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
    // Each range starts inverted, just outside what the scan can produce, so the first showing
    // texel sets both ends and maxX < minX afterwards means that none was found.
    int minSum = x1 + y1, maxSum = x0 + y0 - 2, minDiff = x1 - y0, maxDiff = x0 - y1;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width)) * 4];
        for (int x = x0; x < x1; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            minSum = std::min(minSum, x + y);
            maxSum = std::max(maxSum, x + y);
            minDiff = std::min(minDiff, x - y);
            maxDiff = std::max(maxDiff, x - y);
        }
    }
    if (maxX < minX) return {false, {}};
    // Each showing texel's square, widened by a texel (a filtered sample reaches half a texel
    // beyond it), must lie inside.
    const auto f = [](int v) { return static_cast<float>(v); };
    std::vector<Vector2> polygon = {{pixels.x, pixels.y},
                                    {pixels.x, pixels.YMax()},
                                    {pixels.XMax(), pixels.YMax()},
                                    {pixels.XMax(), pixels.y}};
    // A texel in column x covers x to x + 1, and x - 1 to x + 2 once widened. The diagonals
    // combine both axes: x + y runs from minSum - 2 to maxSum + 4, and x - y spreads by 3 each
    // way. Lower limits are negated to fit the <= form of Cut.
    polygon = Cut(polygon, -1, 0, -(f(minX) - 1));
    polygon = Cut(polygon, 1, 0, f(maxX) + 2);
    polygon = Cut(polygon, 0, -1, -(f(minY) - 1));
    polygon = Cut(polygon, 0, 1, f(maxY) + 2);
    polygon = Cut(polygon, -1, -1, -(f(minSum) - 2));
    polygon = Cut(polygon, 1, 1, f(maxSum) + 4);
    polygon = Cut(polygon, -1, 1, -(f(minDiff) - 3));
    polygon = Cut(polygon, 1, -1, f(maxDiff) + 3);
    // Little saved: the plain rectangle draws as cheaply.
    if (polygon.size() < 3 || Area(polygon) >= 0.9f * pixels.width * pixels.height) return {};
    SpriteOutline outline{false, {}};
    for (const Vector2& p : polygon)
        outline.corners.push_back({(p.x - pixels.x) / pixels.width, (p.y - pixels.y) / pixels.height});
    return outline;
}

const SpriteOutline& Sprite::Outline() const {
    // Empty until the first call; after that a changed rect or texture would go unnoticed. The
    // placeholder and a sprite without a texture skip the scan and count as whole.
    if (!outline_) outline_ = texture && !placeholder ? SpriteOutline::Of(*texture, rect) : SpriteOutline{};
    return *outline_;
}

// A region {16, 0, 16, 32} of a 64 by 64 texture gives {0.25, 0, 0.25, 0.5}. Without a usable
// texture the full unit square is returned.
Rect Sprite::Uv() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<const Sprite> Sprite::FromImage(std::shared_ptr<const Image> image, std::string name) {
    auto s = std::make_shared<Sprite>();
    // Name and size are read before image is moved from. A null image gives a sprite without a
    // texture, not the placeholder.
    s->name = name.empty() && image ? image->name : std::move(name);
    if (image) s->rect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    s->texture = std::move(image);
    return s;
}

std::shared_ptr<const Sprite> Sprite::Placeholder() {
    static const std::shared_ptr<const Sprite> placeholder = [] {
        auto image = std::make_shared<Image>();
        image->name = "placeholder";
        image->width = image->height = 8;
        image->rgba.resize(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Blocks of four pixels: (0, 0) is magenta, (4, 0) white, (4, 4) magenta again.
                const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
                uint8_t* p = &image->rgba[static_cast<size_t>(y * 8 + x) * 4];
                p[0] = 255;
                p[1] = dark ? 0 : 255;
                p[2] = 255;
                p[3] = 255;
            }
        auto s = std::make_shared<Sprite>();
        s->name = "placeholder";
        s->texture = image;
        s->rect = {0, 0, 8, 8};
        s->placeholder = true;
        return std::shared_ptr<const Sprite>(s);
    }();
    return placeholder;
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path) {
    RegisterSheetLoader();
    // Without '#', find returns npos and substr takes the whole path. "UI/atlas#coin" splits into
    // the image "UI/atlas" and the region "coin".
    const size_t hash = path.find('#');
    const std::string imagePath = path.substr(0, hash);
    if (Resources::Locate(imagePath, {".png", ".jpg", ".jpeg"}).empty()) {
        ReportMissing(path, "does not exist");
        return Placeholder();
    }
    auto image = Resources::Load<Image>(imagePath);
    if (!image) {
        ReportMissing(path, "cannot be loaded");
        return Placeholder();
    }
    std::shared_ptr<const SpriteSheet> sheet;
    if (!Resources::Locate(imagePath, {".sheet.json"}).empty()) sheet = Resources::Load<SpriteSheet>(imagePath);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = image;
    sprite->rect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    sprite->name = path;
    if (hash == std::string::npos) {
        if (sheet && sheet->hasBorder) sprite->border = sheet->border;
        return sprite;
    }
    if (!sheet) {
        ReportMissing(path, "has no sprite sheet beside its image");
        return Placeholder();
    }
    auto it = sheet->regions.find(path.substr(hash + 1));
    if (it == sheet->regions.end()) {
        ReportMissing(path, "names no region of its sheet");
        return Placeholder();
    }
    sprite->rect = it->second.first;
    // A region uses its own borders, zero when it lists none; the border of the whole image is not
    // inherited.
    sprite->border = it->second.second;
    return sprite;
}
