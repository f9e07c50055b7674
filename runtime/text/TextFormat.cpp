/*
 * Combines formats one member at a time: merge lays the set members of one format over another,
 * and intersect keeps what two formats share. Both list the members by hand, so a new member takes
 * part only once it is added to both lists.
 */
#include "runtime/text/TextFormat.h"

namespace runtime {

TextFormat::TextFormat(std::string font_, double size_, std::uint32_t color_, bool bold_,
                       bool italic_, std::string align_)
    : font(std::move(font_)),
      size(size_),
      color(color_),
      bold(bold_),
      italic(italic_),
      align(std::move(align_)) {}

// The constructor leaves underline, letterSpacing and leading unset, so they are filled in here.
TextFormat TextFormat::defaults() {
    TextFormat f("Times New Roman", 12, 0, false, false, "left");
    f.underline = false;
    f.letterSpacing = 0;
    f.leading = 0;
    return f;
}

namespace {
template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
    if (from) into = from;
}
template <class T>
void keepCommon(std::optional<T>& into, const std::optional<T>& other) {
    // Set against unset is a difference too: size 12 and no size give no size.
    if (into != other) into.reset();
}
}  // namespace

void TextFormat::merge(const TextFormat& o) {
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(align, o.align);
    take(letterSpacing, o.letterSpacing);
    take(leading, o.leading);
}

void TextFormat::intersect(const TextFormat& o) {
    keepCommon(font, o.font);
    keepCommon(size, o.size);
    keepCommon(color, o.color);
    keepCommon(bold, o.bold);
    keepCommon(italic, o.italic);
    keepCommon(underline, o.underline);
    keepCommon(align, o.align);
    keepCommon(letterSpacing, o.letterSpacing);
    keepCommon(leading, o.leading);
}

}  // namespace runtime
