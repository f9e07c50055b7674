/*
 * Keeps a field's text, format runs, box and layout in step. Edits change the UTF-8 bytes and the
 * runs together and then call changed(), which drops the cached layout and refits the box.
 * layout() builds a new one when it is next asked for, and auto-size, alignment and scrolling all
 * read their measures from it. Setters for border and background call only markChanged(), since
 * they do not affect the layout.
 */
#include "runtime/text/TextField.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/text/TextLayoutCache.h"
#include "runtime/text/Utf8.h"

namespace runtime {

TextField::TextField() : defaultFormat_(TextFormat::defaults()) {
    // The stage tells the focus by events. Keys and typed text come from the window's
    // runner (handleKey after an unprevented keyDown, typeText for text input).
    OwnerScope host(kHostOwner);
    // Focus events bubble, so the target is compared to ignore those of other objects. The false
    // keeps the field from dispatching an event that is already on its way.
    addEventListener(FOCUS_IN, [this](Event& e) {
        if (e.target() == this) setFocused(true, false);
    });
    addEventListener(FOCUS_OUT, [this](Event& e) {
        if (e.target() == this) setFocused(false, false);
    });
}

TextField::~TextField() = default;

void TextField::setText(std::string_view text) {
    text_ = std::string(text);
    runs_.reset(utf8::length(text_), defaultFormat_);
    // length() counts the runs, so the caret can be clamped only after they have been reset.
    caret_ = std::min(caret_, length());
    changed();
}

void TextField::appendText(std::string_view text) {
    const std::size_t at = length();
    text_ += text;
    runs_.insert(at, utf8::length(text), defaultFormat_);
    changed();
}

void TextField::replaceText(std::size_t begin, std::size_t end, std::string_view text) {
    const std::size_t n = length();
    begin = std::min(begin, n);
    // begin is clamped first because std::clamp needs its lower bound not above the upper. With 5
    // characters, a range of 9 to 3 becomes 5 to 5 and the text is appended.
    end = std::clamp(end, begin, n);
    // Copied before the runs are erased, since the erased range may hold the only run with this
    // format. At the end of 5 characters, index 5 has no format and that of index 4 is used.
    const TextFormat format = n == 0      ? defaultFormat_
                              : begin < n ? runs_.formatAt(begin)
                              : begin > 0 ? runs_.formatAt(begin - 1)
                                          : defaultFormat_;
    // Indices count code points but the string holds bytes: in "aéb" index 2 is byte 3. Both
    // offsets are taken before the replacement moves anything.
    const std::size_t b = utf8::offset(text_, begin);
    const std::size_t e = utf8::offset(text_, end);
    text_.replace(b, e - b, text);
    runs_.erase(begin, end);
    runs_.insert(begin, utf8::length(text), format);
    changed();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    defaultFormat_.merge(format);
    // Existing text keeps the formats in its runs; the default shapes the layout only while there
    // are none.
    if (text_.empty()) changed();
}

void TextField::setTextFormat(const TextFormat& format, std::size_t begin, std::size_t end) {
    runs_.apply(format, begin, std::min(end, length()));
    changed();
}

TextFormat TextField::getTextFormat(std::size_t begin, std::size_t end) const {
    if (length() == 0) return defaultFormat_;
    return runs_.common(begin, std::min(end, length()));
}

std::uint32_t TextField::textColor() const {
    return paragraphFormat().color.value_or(0);
}

void TextField::setTextColor(std::uint32_t color) {
    TextFormat f;
    f.color = color;
    defaultFormat_.merge(f);
    // This call ends in changed(), so the direct merge above takes effect even in an empty field.
    setTextFormat(f);
}

void TextField::setAutoSize(std::string_view mode) {
    if (mode != "none" && mode != "left" && mode != "center" && mode != "right") {
        logWarning("text", "unknown auto-size \"" + std::string(mode) + "\"; using none");
        mode = "none";
    }
    autoSize_ = std::string(mode);
    changed();
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    changed();
}

void TextField::setType(std::string_view type) {
    type_ = type == "input" ? "input" : "dynamic";
    if (type_ != "input") setFocused(false, false);
    markChanged();
}

void TextField::setBorder(bool v) {
    border_ = v;
    markChanged();
}
void TextField::setBorderColor(std::uint32_t c) {
    borderColor_ = c;
    markChanged();
}
void TextField::setBackground(bool v) {
    background_ = v;
    markChanged();
}
void TextField::setBackgroundColor(std::uint32_t c) {
    backgroundColor_ = c;
    markChanged();
}

void TextField::setWidth(double v) {
    boxWidth_ = std::max(0.0, v);
    // A fixed width holds until the text changes; with word wrap the height follows at once.
    if (wordWrap_) {
        changed();
    } else {
        markChanged();
    }
}

void TextField::setHeight(double v) {
    boxHeight_ = std::max(0.0, v);
    markChanged();
}

void TextField::changed() {
    // Dropped first, because applyAutoSize measures through layout() and would otherwise get the
    // old text's size.
    layout_.reset();
    applyAutoSize();
    markChanged();
}

void TextField::applyAutoSize() {
    if (autoSize_ == "none") return;
    const TextLayout& l = layout();
    boxHeight_ = l.height() + 2 * kGutter;
    // With word wrap the width is an input to the layout, so only the height may follow from it.
    if (wordWrap_) return;
    const double newWidth = l.width() + 2 * kGutter;
    const double grow = newWidth - boxWidth_;
    boxWidth_ = newWidth;
    // For a box of 100 and a text 56 wide, the new width is 60 and grow is -40. Centred, the shift
    // is -20 and the field moves 20 to the right; aligned right, it moves 40. The matrix turns
    // this local distance into the parent's space, so scale and rotation are respected.
    const double shift = autoSize_ == "center" ? grow / 2 : autoSize_ == "right" ? grow : 0;
    if (shift != 0) {
        // The fixed edge (or the centre) stays where it is in the parent.
        const Point d = matrix().deltaTransformPoint({-shift, 0});
        setPosition(x() + d.x, y() + d.y);
    }
}

const TextFormat& TextField::paragraphFormat() const {
    return runs_.runs().empty() ? defaultFormat_ : runs_.runs().front().format;
}

const TextLayout& TextField::layout() const {
    if (!layout_) {
        std::optional<double> wrap;
        // A box narrower than its gutters would give a negative width, so at least 1 is used.
        if (wordWrap_) wrap = std::max(1.0, boxWidth_ - 2 * kGutter);
        layout_ = sharedTextLayout(text_, runs_.runs(), paragraphFormat(), wrap);
    }
    return *layout_;
}

Point TextField::textOrigin() const {
    double offset = 0;
    // A wrapped layout was already made for the inner width, so only an unwrapped one is offset
    // here. A box of 100 with text 56 wide leaves room 40, or 20 when centred; text wider than the
    // box gives a negative offset and sticks out.
    if (!wordWrap_) {
        const std::string align = paragraphFormat().align.value_or("left");
        const double room = boxWidth_ - 2 * kGutter - layout().width();
        if (align == "center") offset = room / 2;
        if (align == "right") offset = room;
    }
    const int top = scrollV();
    // scrollV counts from 1, so top 3 reads the line at index 2, whose y is the height scrolled
    // away. At top 1 the lines are not touched.
    const double scrolled = top > 1 ? layout().lines()[static_cast<std::size_t>(top - 1)].y : 0;
    return {kGutter + offset, kGutter - scrolled};
}

Rectangle TextField::contentBounds() const {
    return {0, 0, boxWidth_, boxHeight_};
}

bool TextField::hitTestLocal(const Point& local) const {
    return contentBounds().contains(local);
}

bool TextField::tweenGet(std::string_view property, double& out) const {
    if (property == "width" || property == "height") {
        out = property == "width" ? boxWidth_ : boxHeight_;
        return true;
    }
    return DisplayObject::tweenGet(property, out);
}

// Width and height go through the setters, so each tween step is clamped at zero and a wrapping
// field is laid out again.
bool TextField::tweenSet(std::string_view property, double value) {
    if (property == "width") {
        setWidth(value);
        return true;
    }
    if (property == "height") {
        setHeight(value);
        return true;
    }
    return DisplayObject::tweenSet(property, value);
}

}  // namespace runtime
