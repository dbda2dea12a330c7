// TextLayout: turns styled text into positioned glyph quads inside a rectangle: line breaking
// at spaces and between CJK characters (or mid-word when one word is wider than the line),
// horizontal and vertical alignment, line spacing, wrap or overflow, and vertical truncation.
// Units are the canvas units of the label (font sizes in the same units); pixelScale is how
// many screen pixels one unit covers, so glyphs are rasterised at their drawn size.
// Line feeds break lines, tabs advance four spaces, other control characters are skipped.
// Main thread (it reads and fills the shared glyph cache).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/enum_names.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/ui/rich_text.h"

class FontLibrary;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
SORTIE_ENUM_NAMES(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                  {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                  {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                  {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                  {"LowerRight", TextAnchor::LowerRight})
enum class HorizontalWrapMode { Wrap, Overflow };
SORTIE_ENUM_NAMES(HorizontalWrapMode, {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow})
enum class VerticalWrapMode { Truncate, Overflow };
SORTIE_ENUM_NAMES(VerticalWrapMode, {"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow})

struct TextSettings {
    float fontSize = 14;
    bool bold = false;
    int family = 0;  // FontLibrary::FamilyIndex
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Rect rect;             // the label's rectangle in its own units
    float pixelScale = 1;  // screen pixels per unit
};

struct TextQuad {
    Rect position;        // units, y up
    Rect uv;              // atlas texture coordinates, v = 0 at the top row
    Color color;          // the settings' colour, or a colour tag's (its alpha times the settings' alpha)
    bool tagged = false;  // coloured by a tag
};

struct TextGeometry {
    std::vector<TextQuad> quads;
    int lineCount = 0;          // lines shown
    float preferredWidth = 0;   // widest line as laid out
    float preferredHeight = 0;  // all lines, before truncation
    uint64_t atlasGeneration = 0;
};

class TextLayout {
public:
    // Code points beyond this are not laid out (logged once per label).
    static constexpr size_t kMaxCodePoints = 100000;
    static void Build(const StyledText& text, const TextSettings& settings, FontLibrary& fonts, TextGeometry& out);
};
