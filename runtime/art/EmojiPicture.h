#pragma once
// Item pictures: one glyph of the colour emoji font, centred in a square bitmap.
// Where colour emoji do not draw (font missing, or Cairo without colour glyphs), the glyph is
// drawn from a monochrome font in a fill colour instead.
#include <cstdint>
#include <memory>
#include <string_view>

namespace runtime {

class BitmapData;

// Whether the colour emoji font draws in colour here (checked once, then remembered).
bool colorEmojiAvailable();

// The glyph in a size x size bitmap, scaled to fit with a small margin.
// monochromeColor (0xRRGGBB) colours the fallback glyph.
std::shared_ptr<BitmapData> drawEmojiPicture(std::string_view glyph, int size,
                                             std::uint32_t monochromeColor = 0x404040,
                                             bool forceMonochrome = false);

// The same picture, shared: drawn once per glyph and size while something shows it (and for a
// few more draws after). Copy it before changing its pixels.
std::shared_ptr<BitmapData> emojiPicture(std::string_view glyph, int size,
                                         std::uint32_t monochromeColor = 0x404040);

}  // namespace runtime
