// Checks a TrueType file before stb_truetype reads it. stb_truetype trusts every offset and count
// in the file, so a truncated or damaged font makes it read past the end of its bytes. This walks
// everything the font face reads (the table directory; the head, hhea, maxp, hmtx, loca and cmap
// tables; every glyph's outline data and the components of composite glyphs) and checks it lies
// inside the file and agrees with itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Empty when the font can be handed to stb_truetype; otherwise what is wrong, in a few words.
std::string TrueTypeProblem(const std::vector<uint8_t>& bytes);
