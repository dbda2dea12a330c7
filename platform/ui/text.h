// Text: a label. UTF-8 text of any length and content, drawn from the font library's fall-back
// chain at its size in canvas units, with alignment, line spacing, wrap or overflow, vertical
// truncation and (when richText is on) the colour, bold and size tags of StyledText. The fields
// are plain values; the layout is redone on the next draw or query after any of them, the
// rectangle or the canvas scale changed. Main thread.
#pragma once

#include <string>

#include "platform/content/enum_names.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

enum class FontStyle { Normal, Bold };
SORTIE_ENUM_NAMES(FontStyle, {"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold})

class Text : public Graphic {
public:
    Text() { color = Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}; }

    std::string text;
    std::string font;  // a FontLibrary family name; "" is the default family
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    // An outline of outlineWidth (the rectangle's units; 0 for none) drawn around the glyphs,
    // and a shadow shifted by shadowOffset (x right, y up; zero for none), both under the text
    // and faded with it.
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    Color shadowColor = Color{0, 0, 0, 0.5f};
    Vector2 shadowOffset;

    // The layout for the current values (glyph quads in the rectangle's units).
    const TextGeometry& Layout();
    float PreferredWidth() { return Layout().preferredWidth; }
    float PreferredHeight() { return Layout().preferredHeight; }
    // The visible characters after tag parsing.
    const StyledText& Styled();

protected:
    void PopulateMesh(UiMeshWriter& out) override;

private:
    struct Key {
        std::string font;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        float x = 0, y = 0, width = 0, height = 0;
        float pixelScale = 0;
        uint64_t atlasGeneration = 0;
        bool operator==(const Key&) const = default;
    };
    float PixelScale() const;

    std::string styledSource_;
    bool styledRich_ = true;
    bool styledValid_ = false;
    StyledText styled_;
    Key key_;
    bool layoutValid_ = false;
    TextGeometry geometry_;
};
