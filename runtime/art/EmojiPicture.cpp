#include "runtime/art/EmojiPicture.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/Surface.h"

namespace runtime {
namespace {

constexpr const char* kColorFont = "Noto Color Emoji";
constexpr const char* kMonochromeFont = "DejaVu Sans";
constexpr double kMargin = 0.04;  // of the size, on each side

// Draws the glyph into a fresh surface; false when nothing was inked.
bool drawGlyph(Surface& s, std::string_view glyph, const char* family, std::uint32_t rgb) {
    const int size = s.width();
    cairo_t* cr = cairo_create(s.cairo());
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string(family);
    // Laid out large, then scaled so the ink fits the square.
    pango_font_description_set_absolute_size(fd, 96.0 * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, glyph.data(), static_cast<int>(glyph.size()));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const bool inked = ink.width > 0 && ink.height > 0;
    if (inked) {
        const double room = size * (1 - 2 * kMargin);
        const double k = room / std::max(ink.width, ink.height);
        cairo_translate(cr, size / 2.0, size / 2.0);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                             (rgb & 0xff) / 255.0);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    cairo_destroy(cr);
    s.flush();
    return inked;
}

// Any pixel whose channels differ much: the glyph came out in colour.
bool hasColor(const Surface& s) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const std::uint32_t p = s.row(y)[x];
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (std::max({r, g, b}) - std::min({r, g, b}) > 40) return true;
        }
    return false;
}

}  // namespace

bool colorEmojiAvailable() {
    static const bool available = [] {
        Surface probe(48, 48);
        // Drawn in black: a monochrome fallback would come out grey.
        const bool ok = drawGlyph(probe, "\U0001F34E", kColorFont, 0x000000) && hasColor(probe);
        if (!ok)
            logWarning("art",
                       "colour emoji do not draw here; item pictures use the monochrome "
                       "font " +
                           std::string(kMonochromeFont));
        return ok;
    }();
    return available;
}

std::shared_ptr<BitmapData> drawEmojiPicture(std::string_view glyph, int size,
                                             std::uint32_t monochromeColor, bool forceMonochrome) {
    size = std::clamp(size, 1, 2048);
    Surface s(size, size);
    const bool color = !forceMonochrome && colorEmojiAvailable();
    if (!drawGlyph(s, glyph, color ? kColorFont : kMonochromeFont, monochromeColor))
        logError("art", "the glyph \"" + std::string(glyph) + "\" draws nothing");
    auto data = std::make_shared<BitmapData>(size, size, true, 0);
    BitmapCache::copyToBitmapData(s, *data);
    return data;
}

}  // namespace runtime
