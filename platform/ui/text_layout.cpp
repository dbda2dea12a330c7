// TextLayout: measuring, line breaking and quad placement.
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/ui/font_library.h"

namespace {
// Turns styled text into quads in three passes. Measure makes one item per laid-out character with
// its glyph and advance, BreakLines groups the items into index ranges, and Build places the lines
// by alignment and writes a quad for each visible glyph or four for a missing one. Items and lines
// live in per-thread buffers that keep their capacity between calls. Because fetching glyphs can
// change the atlas, Build compares its generation before and after, and repeats the whole work up
// to three times in all.
struct Item {
    char32_t cp = 0;
    uint16_t style = 0;
    float size = 0;     // units
    float scale = 0;    // units per glyph pixel
    float advance = 0;  // units
    GlyphInfo glyph;
};

// A range of indexes into the items. The line feed that ends a line belongs to none; trailing
// blanks belong to the line but not to its width.
struct Line {
    size_t first = 0, last = 0;  // items [first, last)
    float width = 0;             // without trailing blanks
    float size = 0;              // largest font size on the line
};

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Characters between which a line may break without a space (Chinese, Japanese, Korean).
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Such characters get no item, so item indexes and code point indexes can differ.
bool Skipped(char32_t c) {
    return (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F) || c == 0xFEFF || c == 0x200B;
}

int PixelSizeFor(float size, float pixelScale) {
    const float px = size * pixelScale;
    // Written negated so that NaN also gives 1. Both limits are applied before rounding, so huge
    // sizes never reach the integer conversion.
    if (!(px >= 1.0f)) return 1;
    if (px >= static_cast<float>(FontLibrary::kMaxPixelSize)) return FontLibrary::kMaxPixelSize;
    return Mathf::RoundToInt(px);
}

void Measure(const StyledText& text, const TextSettings& s, FontLibrary& fonts, std::vector<Item>& items) {
    size_t count = text.codePoints.size();
    if (count > TextLayout::kMaxCodePoints) {
        Log::Warning("Text: " + std::to_string(count) + " characters; only the first " +
                     std::to_string(TextLayout::kMaxCodePoints) + " are laid out");
        count = TextLayout::kMaxCodePoints;
    }
    items.clear();
    items.reserve(count);
    // One weight per caption: bold only when every bold character has a bold face.
    bool boldAvailable = true;
    for (size_t i = 0; i < count && boldAvailable; ++i) {
        const char32_t cp = text.codePoints[i];
        // Spaces, tabs and line feeds are exempt; a single other bold character without a bold
        // face turns bold off for the whole caption.
        if ((s.bold || text.styles[text.styleOf[i]].bold) && !Skipped(cp) && cp > ' ')
            boldAvailable = fonts.HasBold(cp, s.family);
    }
    for (size_t i = 0; i < count; ++i) {
        const char32_t cp = text.codePoints[i];
        if (Skipped(cp)) continue;
        Item it;
        it.cp = cp;
        it.style = text.styleOf[i];
        const TextStyle& style = text.styles[it.style];
        it.size = style.size > 0 ? style.size : s.fontSize;
        const int px = PixelSizeFor(it.size, s.pixelScale);
        // Makes up for the rounded pixel size: 14 units at 1.3 pixels each rasterise at 18, so one
        // glyph pixel is 14 / 18 of a unit and the text keeps its requested size.
        it.scale = it.size / static_cast<float>(px);
        const bool bold = (s.bold || style.bold) && boldAvailable;
        if (cp == '\n') {
            it.advance = 0;
        } else if (cp == '\t') {
            it.glyph = fonts.Glyph(' ', px, bold, s.family);
            // Zero width keeps the borrowed space glyph from producing a quad; a tab only
            // advances.
            it.glyph.width = 0;
            it.advance = 4 * it.glyph.advance * it.scale;
        } else {
            it.glyph = fonts.Glyph(cp, px, bold, s.family);
            it.advance = it.glyph.advance * it.scale;
        }
        items.push_back(it);
    }
}

// Greedy: items are added until one does not fit, then the line ends at the last place that
// allowed a break. With width 30 and every character 10 wide, "aa bb" records a break before item
// 3 with visible width 20; the first b would reach 40, so the first line is [0, 3) with width 20
// and the second starts at item 3.
void BreakLines(const std::vector<Item>& items, const TextSettings& s, std::vector<Line>& lines) {
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = s.rect.width;
    Line line;
    float pen = 0;
    float visible = 0;          // pen after the last non-blank character
    size_t breakAt = SIZE_MAX;  // the line may end before this item
    float widthAtBreak = 0;
    bool wrapped = false;  // the current line was started by wrapping
    auto finish = [&](size_t end, float width, bool byWrap) {
        line.last = end;
        line.width = width;
        lines.push_back(line);
        line = Line{};
        line.first = end;
        pen = visible = 0;
        breakAt = SIZE_MAX;
        wrapped = byWrap;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const bool blank = IsBlank(it.cp);
        if (it.cp == '\n') {
            finish(i, visible, false);
            line.first = i + 1;
            continue;
        }
        if (blank && wrapped && i == line.first) {  // blanks that start a wrapped line are dropped
            line.first = i + 1;
            continue;
        }
        // A line must hold an item before it can wrap, so the loop ends even at width zero. The
        // small tolerance absorbs rounding in the summed advances.
        if (wrap && !blank && i > line.first && pen + it.advance > maxWidth + 0.001f) {
            if (breakAt != SIZE_MAX && breakAt > line.first) {
                const size_t end = breakAt;
                finish(end, widthAtBreak, true);
                // breakAt is above line.first here, so end is at least 1 and the subtraction
                // cannot wrap round.
                i = end - 1;  // lay out again from the break
                continue;
            }
            finish(i, visible, true);  // one word wider than the line breaks where it must
        }
        if (IsCjk(it.cp) && i > line.first) {
            breakAt = i;
            widthAtBreak = visible;
        }
        pen += it.advance;
        if (!blank) visible = pen;
        if (blank || IsCjk(it.cp)) {
            breakAt = i + 1;
            widthAtBreak = visible;
        }
    }
    // Runs even without items: empty text yields one empty line, and a final line feed is followed
    // by one.
    finish(items.size(), visible, false);
    for (Line& l : lines) {
        l.size = 0;
        for (size_t k = l.first; k < l.last; ++k) l.size = std::max(l.size, items[k].size);
        // An empty line has no item to take its height from.
        if (l.size <= 0) l.size = s.fontSize;
    }
}

void AddBox(const Item& it, float x, float baseline, const Color& color, bool tagged, const Rect& white,
            float pixelScale, std::vector<TextQuad>& out) {
    const float w = it.advance * 0.8f, h = it.size * 0.7f;
    // At least one screen pixel thick, so the box stays visible at small sizes.
    const float t = std::max(1.0f / std::max(pixelScale, 0.01f), it.size * 0.06f);
    const float left = x + it.advance * 0.1f;
    out.push_back({{left, baseline, w, t}, white, color, tagged});
    out.push_back({{left, baseline + h - t, w, t}, white, color, tagged});
    out.push_back({{left, baseline, t, h}, white, color, tagged});
    out.push_back({{left + w - t, baseline, t, h}, white, color, tagged});
}
}  // namespace

void TextLayout::Build(const StyledText& text, const TextSettings& s, FontLibrary& fonts, TextGeometry& out) {
    thread_local std::vector<Item> items;
    thread_local std::vector<Line> lines;
    // A glyph added mid-way may grow the atlas and move every texture coordinate: lay out again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const uint64_t generation = fonts.Atlas().Generation();
        out.quads.clear();
        lines.clear();
        Measure(text, s, fonts, items);
        BreakLines(items, s, lines);

        const FontVerticalMetrics regular = fonts.LineMetrics(s.bold, s.family);
        // Line height per unit of font size. The descent is subtracted, so it is negative below
        // the baseline: 0.9, -0.2 and a gap of 0.1 give 1.2, or 24 units at size 20.
        const float lineFactor = regular.ascent - regular.descent + regular.lineGap;
        float total = 0;
        for (const Line& l : lines) total += l.size * lineFactor * s.lineSpacing;
        out.preferredHeight = total;
        out.preferredWidth = 0;

        size_t shown = lines.size();
        if (s.verticalOverflow == VerticalWrapMode::Truncate) {
            float used = 0;
            shown = 0;
            for (const Line& l : lines) {
                const float h = l.size * lineFactor;
                // A line needs only its own height to fit, without spacing. In a height of 50,
                // lines of 24 at spacing 1 end at 24, 48 and 72, so two are shown; a rectangle
                // lower than the first line shows none.
                if (used + h > s.rect.height + 0.01f) break;
                used += l.size * lineFactor * s.lineSpacing;
                ++shown;
            }
        }
        float block = 0;
        // Spacing applies between lines, so the last one counts plain: two lines of 24 at spacing
        // 1.5 make 36 + 24 = 60.
        for (size_t i = 0; i < shown; ++i) block += lines[i].size * lineFactor * (i + 1 < shown ? s.lineSpacing : 1.0f);

        // Relies on the declaration order of TextAnchor, three columns to a row: MiddleRight is 5,
        // which gives column 2 and row 1.
        const int anchor = static_cast<int>(s.alignment);
        const int column = anchor % 3, row = anchor / 3;
        float top = s.rect.YMax();
        // A block taller than the rectangle makes this negative, so it sticks out equally above
        // and below.
        if (row == 1) top -= (s.rect.height - block) * 0.5f;
        else if (row == 2) top = s.rect.YMin() + block;

        const GlyphAtlas& atlas = fonts.Atlas();
        const Rect white = atlas.WhiteUv();
        // Read after Measure, which may have grown the atlas.
        const float atlasSize = static_cast<float>(atlas.Size());
        float y = top;
        for (size_t li = 0; li < shown; ++li) {
            const Line& l = lines[li];
            out.preferredWidth = std::max(out.preferredWidth, l.width);
            const float baseline = y - l.size * regular.ascent;
            float x = s.rect.XMin();
            if (column == 1) x += (s.rect.width - l.width) * 0.5f;
            else if (column == 2) x = s.rect.XMax() - l.width;
            for (size_t k = l.first; k < l.last; ++k) {
                const Item& it = items[k];
                const TextStyle& style = text.styles[it.style];
                Color c = s.color;
                if (style.hasColor) c = style.color.WithAlpha(style.color.a * s.color.a);
                if (it.glyph.placeholder) {
                    if (!IsBlank(it.cp) && it.cp != '\n')
                        AddBox(it, x, baseline, c, style.hasColor, white, s.pixelScale, out.quads);
                } else if (it.glyph.width > 0) {
                    const float gx = x + it.glyph.offsetX * it.scale;
                    // offsetY counts downwards, so a negative one puts the glyph's top above the
                    // baseline. The quad's origin is its lower edge, hence gyTop - gh below.
                    const float gyTop = baseline - it.glyph.offsetY * it.scale;
                    const float gw = it.glyph.width * it.scale, gh = it.glyph.height * it.scale;
                    Rect uv{it.glyph.atlasX / atlasSize, it.glyph.atlasY / atlasSize, it.glyph.width / atlasSize,
                            it.glyph.height / atlasSize};
                    out.quads.push_back({{gx, gyTop - gh, gw, gh}, uv, c, style.hasColor});
                }
                x += it.advance;
            }
            y -= l.size * lineFactor * s.lineSpacing;
        }
        out.lineCount = static_cast<int>(shown);
        out.atlasGeneration = fonts.Atlas().Generation();
        if (out.atlasGeneration == generation) return;
    }
}
