// Metrics and scrolling of a text field, in the field's own space.
#include <algorithm>

#include "runtime/events/Event.h"
#include "runtime/text/TextField.h"
#include "runtime/text/Utf8.h"

namespace runtime {

double TextField::textWidth() const {
    return layout().width();
}

double TextField::textHeight() const {
    return layout().height();
}

int TextField::numLines() const {
    return static_cast<int>(layout().lines().size());
}

// Lines count from 0. Just x is moved into field space, since the other values are sizes.
std::optional<TextLineMetrics> TextField::getLineMetrics(int line) const {
    const auto& lines = layout().lines();
    if (line < 0 || line >= static_cast<int>(lines.size())) return std::nullopt;
    const LaidOutLine& l = lines[static_cast<std::size_t>(line)];
    return TextLineMetrics{textOrigin().x + l.x, l.width, l.height, l.ascent, l.descent, l.leading};
}

std::optional<Rectangle> TextField::getCharBoundaries(std::size_t charIndex) const {
    const auto box = layout().charBox(charIndex);
    if (!box) return std::nullopt;
    const Point o = textOrigin();
    return Rectangle{o.x + box->x, o.y + box->y, box->width, box->height};
}

// Goes the opposite way from getCharBoundaries: the point is moved from field space into the
// layout's before the lookup.
int TextField::getCharIndexAtPoint(double x, double y) const {
    const Point o = textOrigin();
    const auto index = layout().charAt(x - o.x, y - o.y);
    return index ? static_cast<int>(*index) : -1;
}

int TextField::getLineIndexOfChar(std::size_t charIndex) const {
    // The position after the last character has no line here, although lineOfChar would answer
    // with the last one.
    if (charIndex >= length()) return -1;
    return static_cast<int>(layout().lineOfChar(charIndex));
}

int TextField::getLineOffset(int line) const {
    const auto& lines = layout().lines();
    if (line < 0 || line >= static_cast<int>(lines.size())) return -1;
    return static_cast<int>(lines[static_cast<std::size_t>(line)].firstChar);
}

int TextField::getLineLength(int line) const {
    const auto& lines = layout().lines();
    if (line < 0 || line >= static_cast<int>(lines.size())) return -1;
    return static_cast<int>(lines[static_cast<std::size_t>(line)].charCount);
}

std::string TextField::getLineText(int line) const {
    const int first = getLineOffset(line);
    // A bad line ends here, so getLineLength below cannot return -1 and the cast to an unsigned
    // size holds. The text includes the line's break, because charCount does.
    if (first < 0) return {};
    const auto b = static_cast<std::size_t>(first);
    return std::string(utf8::slice(text_, b, b + static_cast<std::size_t>(getLineLength(line))));
}

// The stored value has no upper clamp; it is limited on reading, against the current layout.
// Values up to 1 return before any layout is needed.
int TextField::scrollV() const {
    if (scrollV_ <= 1) return 1;
    return std::min(scrollV_, maxScrollV());
}

void TextField::setScrollV(int line) {
    scrollV_ = std::max(1, line);
    markChanged();
}

// Finds the first line from which the rest of the text fits. Five lines of height 20 with 60
// visible: the line at y = 40 leaves 100 - 40 = 60, so the result is 3. If not even the last line
// fits, the last line is the answer.
int TextField::maxScrollV() const {
    const auto& lines = layout().lines();
    if (lines.empty()) return 1;
    const double visible = boxHeight_ - 2 * kGutter;
    const double bottom = lines.back().y + lines.back().height;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (bottom - lines[i].y <= visible) return static_cast<int>(i) + 1;
    return static_cast<int>(lines.size());
}

int TextField::bottomScrollV() const {
    const auto& lines = layout().lines();
    const int top = scrollV();
    if (lines.empty()) return top;
    const double limit = lines[static_cast<std::size_t>(top - 1)].y + boxHeight_ - 2 * kGutter;
    // The top line counts as shown even when it is taller than the box. With the same five lines
    // and top = 2, limit is 20 + 60 = 80; the fourth line ends at 80 and the fifth at 100, so the
    // result is 4.
    int last = top;
    for (std::size_t i = static_cast<std::size_t>(top); i < lines.size(); ++i) {
        if (lines[i].y + lines[i].height > limit) break;
        last = static_cast<int>(i) + 1;
    }
    return last;
}

void TextField::scrollByWheel(int lines) {
    if (!mouseWheelEnabled_ || lines == 0) return;
    const int before = scrollV();
    // A positive count scrolls towards the start. Clamping first means that a turn at either end
    // changes nothing and sends no SCROLL event.
    const int after = std::clamp(before - lines, 1, maxScrollV());
    if (after == before) return;
    setScrollV(after);
    dispatchEvent(Event(SCROLL));
}

}  // namespace runtime
