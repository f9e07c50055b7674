#include "runtime/art/EmojiPicture.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/Surface.h"

namespace runtime {
namespace {

constexpr const char* kColorFont = "Noto Color Emoji";
constexpr const char* kMonochromeFont = "DejaVu Sans";
constexpr double kMargin = 0.04;  // of the size, on each side

// A glyph laid out once per thread (Pango's font maps are per thread): shaping it and
// measuring its ink are the costly parts of drawing it.
struct LaidGlyph {
    PangoLayout* layout = nullptr;
    PangoRectangle ink{};
    LaidGlyph() = default;
    LaidGlyph(const LaidGlyph&) = delete;
    LaidGlyph& operator=(const LaidGlyph&) = delete;
    ~LaidGlyph() {
        if (layout) g_object_unref(layout);
    }
};

const LaidGlyph& laidOut(std::string_view glyph, const char* family) {
    thread_local std::map<std::pair<std::string, std::string>, LaidGlyph, std::less<>> laid;
    if (laid.size() > 2048) laid.clear();
    auto [it, fresh] = laid.try_emplace({std::string(family), std::string(glyph)});
    LaidGlyph& g = it->second;
    if (!fresh) return g;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    g.layout = pango_cairo_create_layout(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    PangoFontDescription* fd = pango_font_description_from_string(family);
    // Laid out large, then scaled so the ink fits the square.
    pango_font_description_set_absolute_size(fd, 96.0 * PANGO_SCALE);
    pango_layout_set_font_description(g.layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(g.layout, glyph.data(), static_cast<int>(glyph.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(g.layout, &g.ink, &logical);
    return g;
}

// Draws the glyph into a fresh surface; false when nothing was inked.
bool drawGlyph(Surface& s, std::string_view glyph, const char* family, std::uint32_t rgb) {
    const int size = s.width();
    const LaidGlyph& g = laidOut(glyph, family);
    const PangoRectangle& ink = g.ink;
    const bool inked = ink.width > 0 && ink.height > 0;
    if (inked) {
        cairo_t* cr = cairo_create(s.cairo());
        const double room = size * (1 - 2 * kMargin);
        const double k = room / std::max(ink.width, ink.height);
        cairo_translate(cr, size / 2.0, size / 2.0);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                             (rgb & 0xff) / 255.0);
        pango_cairo_show_layout(cr, g.layout);
        cairo_destroy(cr);
    }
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

std::shared_ptr<BitmapData> emojiPicture(std::string_view glyph, int size,
                                         std::uint32_t monochromeColor) {
    size = std::clamp(size, 1, 2048);
    // The fill colour only shows in the monochrome fallback.
    const std::uint32_t color = colorEmojiAvailable() ? 0 : monochromeColor;
    using Key = std::tuple<std::string, int, std::uint32_t>;
    thread_local std::map<Key, std::weak_ptr<BitmapData>, std::less<>> drawn;
    // The last few stay even when nothing shows them: a scene builds a symbol's shadow
    // from its glyph just before the symbol itself.
    thread_local std::deque<std::shared_ptr<BitmapData>> recent;
    auto& slot = drawn[Key{std::string(glyph), size, color}];
    if (auto live = slot.lock()) return live;
    auto data = drawEmojiPicture(glyph, size, monochromeColor);
    slot = data;
    recent.push_back(data);
    if (recent.size() > 16) recent.pop_front();
    if (drawn.size() > 4096) std::erase_if(drawn, [](const auto& e) { return e.second.expired(); });
    return data;
}

}  // namespace runtime
