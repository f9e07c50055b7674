/*
 * Turns text and format runs into a Pango layout once, in the constructor, and copies the line
 * metrics out of it in pixels. Pango addresses text by byte and measures in its own units, while
 * callers use character indices and pixels, so the queries convert on the way in and out through
 * bytes_, px and units. bytes_ has to be built before the run attributes and line starts, which
 * are found through it.
 */
#include "runtime/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/text/FontTable.h"
#include "runtime/text/PangoShared.h"
#include "runtime/text/Utf8.h"

namespace runtime {
namespace {

constexpr double kScale = PANGO_SCALE;
// Pango keeps sizes and distances as int units of 1/1024 px, so about 2.1 million px is the
// most it can hold; lengths are held well below that.
constexpr double kMaxPixels = 1e6;

double px(int pangoUnits) {
    return pangoUnits / kScale;
}
// Clamping comes before the rounding so that the result fits an int: 1e6 * 1024 is 1,024,000,000,
// below the int limit of 2,147,483,647. NaN passes through a clamp, hence the separate test.
int units(double pixels) {
    if (std::isnan(pixels)) return 0;
    return static_cast<int>(std::lround(std::clamp(pixels, -kMaxPixels, kMaxPixels) * kScale));
}

// A font size Pango can draw: 1 px (also for NaN) up to TextLayout::kMaxTextSize.
double fontSize(std::optional<double> size) {
    const double s = size.value_or(12);
    return std::isnan(s) ? 1.0 : std::clamp(s, 1.0, TextLayout::kMaxTextSize);
}

// The caller owns the result and has to free it. Bold and italic may come from either the resolved
// face or the format, so a format with bold = false does not undo a bold face.
PangoFontDescription* describe(const TextFormat& f) {
    const FontFace face = FontTable::instance().resolve(f.font.value_or("_sans"));
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, face.family.c_str());
    const bool bold = face.bold || f.bold.value_or(false);
    const bool italic = face.italic || f.italic.value_or(false);
    pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(
        d, face.condensed ? PANGO_STRETCH_CONDENSED : PANGO_STRETCH_NORMAL);
    // An absolute size is in device units rather than points, so the context's font resolution
    // does not scale it.
    pango_font_description_set_absolute_size(d, fontSize(f.size) * kScale);
    return d;
}

// begin and end are byte offsets, with end exclusive. The list takes ownership of the attribute,
// so callers do not free it.
void insert(PangoAttrList* list, PangoAttribute* a, int begin, int end) {
    a->start_index = static_cast<guint>(begin);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}

void addRunAttributes(PangoAttrList* list, const TextFormat& f, int begin, int end) {
    PangoFontDescription* d = describe(f);
    insert(list, pango_attr_font_desc_new(d), begin, end);
    // The attribute holds its own copy of the description, so this one can go at once.
    pango_font_description_free(d);
    const std::uint32_t c = f.color.value_or(0);
    const auto channel = [c](int shift) {
        // Multiplying by 257 spreads 8 bits over Pango's 16: 0xFF becomes 65535 and 0 stays 0.
        return static_cast<guint16>(((c >> shift) & 0xFF) * 257);
    };
    insert(list, pango_attr_foreground_new(channel(16), channel(8), channel(0)), begin, end);
    if (f.letterSpacing.value_or(0) != 0) {
        insert(list, pango_attr_letter_spacing_new(units(*f.letterSpacing)), begin, end);
    }
    if (f.underline.value_or(false)) {
        insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), begin, end);
    }
}

// Gives the byte at which each character starts, plus the end. A one-byte, a two-byte and a
// one-byte character give 0, 1, 3, 4. The end entry means the vector is never empty and its size
// less one is the character count.
std::vector<int> byteOffsets(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!utf8::isContinuation(text[i])) out.push_back(static_cast<int>(i));
    }
    out.push_back(static_cast<int>(text.size()));
    return out;
}

}  // namespace

void TextLayout::Unref::operator()(PangoLayout* l) const {
    g_object_unref(l);
}

TextLayout::TextLayout(std::string_view text, const std::vector<TextRun>& runs,
                       const TextFormat& paragraph, std::optional<double> wrapWidth)
    : layout_(pango_layout_new(sharedPangoContext())), bytes_(byteOffsets(text)) {
    PangoLayout* l = layout_.get();
    PangoFontDescription* d = describe(paragraph);
    pango_layout_set_font_description(l, d);
    pango_font_description_free(d);
    // The size is passed because a string_view need not end in a null byte.
    pango_layout_set_text(l, text.data(), static_cast<int>(text.size()));

    PangoAttrList* attrs = pango_attr_list_new();
    std::size_t start = 0;
    for (const auto& run : runs) {
        // Runs store lengths alone, so start adds them up. byteOf clamps, so runs longer than the
        // text end with it.
        addRunAttributes(attrs, run.format, byteOf(start), byteOf(start + run.length));
        start += run.length;
    }
    pango_layout_set_attributes(l, attrs);
    // The layout keeps its own reference to the list.
    pango_attr_list_unref(attrs);

    const std::string align = paragraph.align.value_or("left");
    // "justify" and unknown names fall through to left; for "justify" the next call then stretches
    // the lines.
    pango_layout_set_alignment(l, align == "center"  ? PANGO_ALIGN_CENTER
                                  : align == "right" ? PANGO_ALIGN_RIGHT
                                                     : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(l, align == "justify");
    pango_layout_set_spacing(l, units(paragraph.leading.value_or(0)));
    if (wrapWidth) {
        // Pango takes a width of -1 as no wrapping, so the lower bound of 1 px keeps a zero or
        // negative width wrapping.
        pango_layout_set_width(l, units(std::max(1.0, *wrapWidth)));
        pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    }

    PangoRectangle logical;
    pango_layout_get_extents(l, nullptr, &logical);
    height_ = px(logical.height);

    const double leading = paragraph.leading.value_or(0);
    PangoLayoutIter* it = pango_layout_get_iter(l);
    // Pango gives even an empty text one line, so the body can run before the first test and
    // lines_ is not left empty.
    do {
        PangoRectangle rect;
        pango_layout_iter_get_line_extents(it, nullptr, &rect);
        const int baseline = pango_layout_iter_get_baseline(it);
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        LaidOutLine info;
        info.x = px(rect.x);
        info.y = px(rect.y);
        info.width = px(rect.width);
        info.height = px(rect.height);
        // The baseline is measured from the top of the layout, not of the line: a line at 20 with
        // height 15 and baseline 32 has ascent 12 and descent 3.
        info.ascent = px(baseline - rect.y);
        info.descent = px(rect.y + rect.height - baseline);
        info.leading = leading;
        info.firstChar = charOfByte(line->start_index);
        lines_.push_back(info);
        width_ = std::max(width_, info.width);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    // A line's count runs to the start of the next line, which is how breaks get included:
    // "ab\ncd" has lines starting at 0 and 3, with counts 3 and 2.
    const std::size_t total = bytes_.size() - 1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::size_t next = i + 1 < lines_.size() ? lines_[i + 1].firstChar : total;
        lines_[i].charCount = next - lines_[i].firstChar;
    }
}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

int TextLayout::byteOf(std::size_t charIndex) const {
    return bytes_[std::min(charIndex, bytes_.size() - 1)];
}

// Relies on bytes_ being sorted. A byte inside a character gives the next character's index.
std::size_t TextLayout::charOfByte(int byte) const {
    const auto it = std::lower_bound(bytes_.begin(), bytes_.end(), byte);
    return static_cast<std::size_t>(it - bytes_.begin());
}

// Takes the last line that starts at or before the index, so an index past the end gives the last
// line.
std::size_t TextLayout::lineOfChar(std::size_t charIndex) const {
    std::size_t line = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].firstChar <= charIndex) line = i;
    }
    return line;
}

std::optional<CharBox> TextLayout::charBox(std::size_t charIndex) const {
    // bytes_ has one entry more than there are characters, so this also turns away the end
    // position.
    if (charIndex + 1 >= bytes_.size()) return std::nullopt;
    PangoRectangle r;
    pango_layout_index_to_pos(layout_.get(), byteOf(charIndex), &r);
    // Right-to-left glyphs report a negative width.
    const double x = px(std::min(r.x, r.x + r.width));
    return CharBox{x, px(r.y), px(std::abs(r.width)), px(r.height)};
}

std::optional<std::size_t> TextLayout::charAt(double x, double y) const {
    int index = 0;
    int trailing = 0;
    // trailing tells which half of the character was hit; it is ignored, so both halves give the
    // same index.
    if (!pango_layout_xy_to_index(layout_.get(), units(x), units(y), &index, &trailing)) {
        return std::nullopt;
    }
    return charOfByte(index);
}

CharBox TextLayout::caret(std::size_t charIndex) const {
    PangoRectangle strong;
    // byteOf clamps, so an index past the end puts the caret after the last character. Pango's
    // strong cursor is the one for text in the base direction.
    pango_layout_get_cursor_pos(layout_.get(), byteOf(charIndex), &strong, nullptr);
    return CharBox{px(strong.x), px(strong.y), 1, px(strong.height)};
}

void TextLayout::draw(cairo_t* cr, double x, double y) const {
    cairo_save(cr);
    // Pango puts the layout's top-left corner, not its baseline, at the current point.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_.get());
    cairo_restore(cr);
}

}  // namespace runtime
