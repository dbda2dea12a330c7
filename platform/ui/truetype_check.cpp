// TrueType checks: each step reads only what an earlier step showed to be inside the file.
#include "platform/ui/truetype_check.h"

#include <algorithm>
#include <optional>

namespace {
// Composite glyphs nest at most this deep (stb_truetype follows them by recursion).
constexpr int kMaxCompositeDepth = 16;

// Walks a font file from its header to its glyph outlines and returns the first problem as text,
// or an empty string. Check finds the tables and records their spans, then runs the metrics, glyph
// offset, character map and glyph checks in that order. The order matters: the readers do no
// bounds checks, and later steps use the glyph count and the glyph starts that earlier ones
// stored.
struct Span {
    size_t offset = 0;
    size_t length = 0;
};

class Font {
public:
    // Keeps a reference, so the bytes must outlive the Font.
    explicit Font(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    // Compares by subtraction because offset + length could wrap around; the first test keeps the
    // subtraction from going below zero.
    bool Has(size_t offset, size_t length) const { return offset <= bytes_.size() && length <= bytes_.size() - offset; }
    // Font numbers are big-endian: bytes 0x12 0x34 give 0x1234. The caller must already have shown
    // that the bytes exist.
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(bytes_[at] << 8 | bytes_[at + 1]); }
    int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return uint32_t{U16(at)} << 16 | U16(at + 2); }
    uint8_t U8(size_t at) const { return bytes_[at]; }

    std::string Check() {
        if (!Has(0, 12)) return "shorter than a font header";
        size_t font = 0;
        if (U32(0) == 0x74746366) {  // "ttcf": a collection; the face uses its first font
            // The first font's offset is at byte 12, so four bytes more than the plain header are
            // needed.
            if (!Has(0, 16)) return "collection header cut short";
            font = U32(12);
            if (!Has(font, 12)) return "collection's first font lies outside the file";
        }
        const uint32_t version = U32(font);
        if (version != 0x00010000 && version != 0x74727565) return "not a TrueType outline font";
        const size_t tables = U16(font + 4);
        // Each directory entry takes 16 bytes after the 12-byte header; this one test covers the
        // reads in the loop below.
        if (!Has(font + 12, tables * 16)) return "table directory cut short";
        struct Required {
            const char* tag;
            std::optional<Span>* span;
            size_t least;  // bytes the face reads from its start
        };
        // The least lengths let later steps read fixed fields without testing again. 'glyf' may be
        // empty, because its reads are bounded by the glyph starts.
        const Required required[] = {{"cmap", &cmap_, 4}, {"head", &head_, 54}, {"hhea", &hhea_, 36},
                                     {"hmtx", &hmtx_, 4}, {"loca", &loca_, 4},  {"glyf", &glyf_, 0},
                                     {"maxp", &maxp_, 6}};
        for (size_t i = 0; i < tables; ++i) {
            const size_t entry = font + 12 + i * 16;
            const Span span{U32(entry + 8), U32(entry + 12)};
            // Applies to every listed table, including those the checks do not read further.
            if (!Has(span.offset, span.length)) return "table '" + Tag(entry) + "' lies outside the file";
            for (const Required& r : required)
                if (U32(entry) == U32Of(r.tag)) *r.span = span;
        }
        for (const Required& r : required) {
            if (!*r.span) return std::string("no '") + r.tag + "' table";
            if ((*r.span)->length < r.least) return std::string("'") + r.tag + "' table cut short";
        }
        if (U16(head_->offset + 18) < 16) return "units per em out of range";
        glyphs_ = U16(maxp_->offset + 4);
        if (std::string problem = CheckMetrics(); !problem.empty()) return problem;
        if (std::string problem = CheckLoca(); !problem.empty()) return problem;
        if (std::string problem = CheckCmap(); !problem.empty()) return problem;
        return CheckGlyphs();
    }

private:
    static uint32_t U32Of(const char* tag) {
        return uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 | uint32_t(uint8_t(tag[2])) << 8 |
               uint8_t(tag[3]);
    }
    std::string Tag(size_t at) const {
        std::string tag;
        // Bytes that are not printable ASCII become '?', so a damaged tag still gives a readable
        // message.
        for (size_t i = 0; i < 4; ++i) tag += (U8(at + i) >= 0x20 && U8(at + i) < 0x7f) ? char(U8(at + i)) : '?';
        return tag;
    }

    std::string CheckMetrics() const {
        const size_t longMetrics = U16(hhea_->offset + 34);
        if (longMetrics == 0) return "no horizontal metrics";
        size_t needed = longMetrics * 4;
        // Glyphs beyond the long metrics store only a 2-byte side bearing. With 100 glyphs and 80
        // long metrics the table needs 80 * 4 + 20 * 2 = 360 bytes.
        if (glyphs_ > longMetrics) needed += (glyphs_ - longMetrics) * 2;
        return hmtx_->length < needed ? "'hmtx' table cut short" : "";
    }

    std::string CheckLoca() {
        const bool longOffsets = U16(head_->offset + 50) == 1;
        if (U16(head_->offset + 50) > 1) return "unknown glyph offset format";
        // There is one more offset than glyphs, since a glyph ends where the next one starts. Ten
        // glyphs with short offsets need 22 bytes.
        if (loca_->length < (glyphs_ + 1) * (longOffsets ? 4 : 2)) return "'loca' table cut short";
        glyphStarts_.resize(glyphs_ + 1);
        for (size_t i = 0; i <= glyphs_; ++i) {
            const size_t at = loca_->offset + i * (longOffsets ? 4 : 2);
            // Short offsets are stored halved: a stored 150 means byte 300 of 'glyf'.
            glyphStarts_[i] = longOffsets ? U32(at) : size_t{U16(at)} * 2;
            // Rising starts within the table keep the length subtraction in CheckGlyph from
            // wrapping and each outline inside 'glyf'.
            if (glyphStarts_[i] > glyf_->length || (i > 0 && glyphStarts_[i] < glyphStarts_[i - 1]))
                return "glyph offsets out of order or outside 'glyf'";
        }
        return {};
    }

    // The character map stb_truetype uses: the last Unicode one or Windows BMP or full one.
    std::string CheckCmap() const {
        const size_t base = cmap_->offset, end = base + cmap_->length;
        const size_t records = U16(base + 2);
        if (4 + records * 8 > cmap_->length) return "'cmap' records cut short";
        std::optional<size_t> chosen;
        for (size_t i = 0; i < records; ++i) {
            const size_t record = base + 4 + i * 8;
            const uint16_t platform = U16(record), encoding = U16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = U32(record + 4);
        }
        if (!chosen) return "no Unicode character map";
        // The table has at least 4 bytes, so the subtraction cannot wrap. Passing leaves room for
        // the subtable's format and the 16-bit field after it, which CheckSubtable reads first.
        if (*chosen > cmap_->length - 4) return "character map outside 'cmap'";
        return CheckSubtable(base + *chosen, end);
    }

    std::string CheckSubtable(size_t sub, size_t end) const {
        switch (U16(sub)) {
            case 0:
                // Format 0 has a 6-byte header and 256 one-byte entries, so 262 bytes are required
                // even if the stated length is smaller.
                return sub + std::max<size_t>(262, U16(sub + 2)) > end ? "character map cut short" : "";
            case 6:
                if (sub + 10 > end) return "character map cut short";
                return sub + 10 + size_t{U16(sub + 8)} * 2 > end ? "character map cut short" : "";
            case 4: {
                if (sub + 14 > end) return "character map cut short";
                const size_t length = U16(sub + 2);
                const size_t segments = U16(sub + 6) / 2;
                // The fixed parts take 16 bytes and each segment 8, in four 2-byte arrays; three
                // segments need at least 40.
                if (segments == 0 || sub + length > end || 16 + segments * 8 > length) return "character map cut short";
                // The look-up's binary search trusts these three.
                size_t range = 1;
                // Finds the largest power of two not above the segment count, and its exponent.
                // Three segments give range 2 and selector 1, so the stored fields must be 4, 1
                // and 2.
                int selector = 0;
                while (range * 2 <= segments) range *= 2, ++selector;
                if (U16(sub + 8) != range * 2 || U16(sub + 10) != selector || U16(sub + 12) != segments * 2 - range * 2)
                    return "character map search fields disagree with its size";
                // The arrays follow one another: ends, 2 bytes of padding, starts, deltas, range
                // offsets. The step of four bytes per segment skips both starts and deltas.
                const size_t ends = sub + 14, starts = ends + segments * 2 + 2, rangeOffsets = starts + segments * 4;
                for (size_t s = 0; s < segments; ++s) {
                    const size_t first = U16(starts + s * 2), last = U16(ends + s * 2);
                    const size_t offset = U16(rangeOffsets + s * 2);
                    // A zero offset means the glyph comes from the delta alone, so no glyph array
                    // is read.
                    if (last < first || offset == 0) continue;
                    // The offset counts from its own slot in the array. With offset 8 and five
                    // characters, the last entry ends 8 + 4 * 2 + 2 = 18 bytes after that slot.
                    if (rangeOffsets + s * 2 + offset + (last - first) * 2 + 2 > sub + length)
                        return "character map points outside itself";
                }
                return {};
            }
            case 12:
            case 13: {
                if (sub + 16 > end) return "character map cut short";
                const size_t groups = U32(sub + 12);
                // Divides the room left instead of multiplying the 32-bit count, which could
                // overflow. The test above keeps the subtraction from wrapping.
                return groups > (end - sub - 16) / 12 ? "character map cut short" : "";
            }
            default:
                return "character map of a format that cannot be read";
        }
    }

    std::string CheckGlyphs() const {
        // Shared by the whole walk, so a component used by many glyphs is checked once.
        std::vector<int> depth(glyphs_, -1);  // composite nesting; -2 while being walked
        for (size_t g = 0; g < glyphs_; ++g)
            if (std::string problem = CheckGlyph(g, depth, 0); !problem.empty())
                return "glyph " + std::to_string(g) + ": " + problem;
        return {};
    }

    std::string CheckGlyph(size_t g, std::vector<int>& depth, int level) const {
        if (depth[g] >= 0) return {};
        // Meeting -2 again means the walk came back to a glyph whose components are still being
        // followed, such as glyph 3 naming glyph 3.
        if (depth[g] == -2 || level > kMaxCompositeDepth) return "components nest too deep or include themselves";
        const size_t at = glyf_->offset + glyphStarts_[g];
        const size_t length = glyphStarts_[g + 1] - glyphStarts_[g];
        // Marks the glyph finished for the early returns below; a composite replaces this with -2
        // until its components have passed.
        depth[g] = 0;
        if (length == 0) return {};
        if (length < 10) return "outline cut short";
        const int contours = S16(at);
        if (contours == 0) return {};
        if (contours > 0) return CheckSimple(at, length, static_cast<size_t>(contours));
        depth[g] = -2;
        size_t p = at + 10;
        // The starting value only forces the first pass; after that, bit 0x20 of each record says
        // whether another follows.
        for (uint16_t flags = 0x20; flags & 0x20;) {
            if (p + 4 > at + length) return "component cut short";
            flags = U16(p);
            const size_t component = U16(p + 2);
            // Steps over the record: flags and glyph number, offsets as words or bytes, then an
            // optional scale of 2, 4 or 8 bytes. Flags 0x23 give 4 + 4 + 0 = 8 bytes.
            p += 4 + ((flags & 0x1) ? 4 : 2) + ((flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
            if (p > at + length) return "component cut short";
            // Components placed by matching points are not supported by the rasteriser.
            if (!(flags & 0x2)) return "component placed by matching points";
            // Must come before the recursion, which indexes depth and glyphStarts_ with this
            // number.
            if (component >= glyphs_) return "component names no glyph";
            if (std::string problem = CheckGlyph(component, depth, level + 1); !problem.empty()) return problem;
        }
        depth[g] = 1;
        return {};
    }

    std::string CheckSimple(size_t at, size_t length, size_t contours) const {
        const size_t end = at + length;
        size_t p = at + 10;
        // The extra 2 bytes are the instruction length read further down.
        if (p + contours * 2 + 2 > end) return "contours cut short";
        size_t points = 0;
        for (size_t c = 0; c < contours; ++c) {
            const size_t last = U16(p + c * 2);
            // Here points is the previous end plus one, so an end equal to the one before is
            // refused too.
            if (c > 0 && last < points) return "contour ends out of order";
            points = last + 1;
        }
        p += contours * 2;
        // A large instruction length can carry p past the end; the flag loop tests p before
        // reading, and there is at least one point to make it do so.
        p += 2 + U16(p);  // instructions
        size_t xBytes = 0, yBytes = 0;
        for (size_t seen = 0; seen < points;) {
            if (p >= end) return "point flags cut short";
            const uint8_t flag = U8(p++);
            size_t repeat = 1;
            if (flag & 0x8) {
                if (p >= end) return "point flags cut short";
                repeat += U8(p++);
            }
            // A run may claim more points than remain; the surplus must not add coordinate bytes.
            repeat = std::min(repeat, points - seen);
            seen += repeat;
            // A short coordinate takes one byte, an unchanged one none, any other two. Flag 0x12
            // for three points adds 3 bytes for x and, by the same rule below, 6 for y.
            xBytes += repeat * ((flag & 0x2) ? 1 : (flag & 0x10) ? 0 : 2);
            yBytes += repeat * ((flag & 0x4) ? 1 : (flag & 0x20) ? 0 : 2);
        }
        return p + xBytes + yBytes > end ? "point coordinates cut short" : "";
    }

    const std::vector<uint8_t>& bytes_;
    std::optional<Span> cmap_, head_, hhea_, hmtx_, loca_, glyf_, maxp_;
    size_t glyphs_ = 0;
    std::vector<size_t> glyphStarts_;  // offsets into 'glyf', one more than the glyphs
};
}  // namespace

std::string TrueTypeProblem(const std::vector<uint8_t>& bytes) { return Font(bytes).Check(); }
