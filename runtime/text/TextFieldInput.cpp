// Focus, caret and typing of input fields.
#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/text/Utf8.h"

namespace runtime {
namespace {
constexpr std::uint32_t kBackspace = 8;
constexpr std::uint32_t kEnd = 35;
constexpr std::uint32_t kHome = 36;
constexpr std::uint32_t kLeft = 37;
constexpr std::uint32_t kRight = 39;
constexpr std::uint32_t kDelete = 46;
}  // namespace

// A request to focus a field whose type is not "input" turns into a request to unfocus it. With
// dispatch false, or without a stage, the state changes here directly.
void TextField::setFocused(bool focused, bool dispatch) {
    if (focused && type_ != "input") focused = false;
    if (Stage* s = stage(); s && dispatch) {
        // The stage's focus answers with the events, which set the state.
        if (focused) {
            s->setFocus(sharedAs<DisplayObject>());
        } else if (s->focus().get() == this) {
            // Cleared just when this field holds the focus, so unfocusing one field does not take
            // it from another.
            s->setFocus(nullptr);
        }
        return;
    }
    if (focused == focused_) return;
    focused_ = focused;
    if (focused) caret_ = length();
    markChanged();
    if (dispatch) dispatchEvent(Event(focused ? FOCUS_IN : FOCUS_OUT, true));
}

// Clamps to length(), the position after the last character, so handleKey can pass caret_ + 1
// unchecked.
void TextField::setCaretIndex(std::size_t index) {
    caret_ = std::min(index, length());
    markChanged();
}

// Replaces the characters in [begin, end) and leaves the caret after the new text: typing two
// characters at 3 puts it at 5.
void TextField::edit(std::size_t begin, std::size_t end, std::string_view text) {
    const std::size_t before = length();
    replaceText(begin, end, text);
    caret_ = begin + utf8::length(text);
    // A deletion shows as a changed length and an insertion as non-empty text, so replacing text
    // with as many characters still sends CHANGE.
    if (length() != before || !text.empty()) dispatchEvent(Event(Event::CHANGE, true));
}

void TextField::typeText(std::string_view typed) {
    if (type_ != "input") return;
    std::string accepted;
    for (char c : typed) {
        if (!multiline_ && (c == '\n' || c == '\r')) continue;
        accepted += c;
    }
    // A maxChars_ of 0 sets no limit. With a limit of 10 and 8 characters present, room is 2; it
    // counts characters, so it is converted to a byte offset before the resize.
    if (maxChars_ > 0) {
        const std::size_t room = maxChars_ > length() ? maxChars_ - length() : 0;
        accepted.resize(utf8::offset(accepted, room));
    }
    if (accepted.empty()) return;
    edit(caret_, caret_, accepted);
}

bool TextField::handleKey(const KeyboardEvent& key) {
    if (type_ != "input" || !focused_) return false;
    switch (key.keyCode) {
        case kBackspace:
            // At position 0 nothing is removed, yet the key still counts as handled.
            if (caret_ > 0) edit(caret_ - 1, caret_, {});
            return true;
        case kDelete:
            if (caret_ < length()) edit(caret_, caret_ + 1, {});
            return true;
        case kLeft:
            setCaretIndex(caret_ > 0 ? caret_ - 1 : 0);
            return true;
        case kRight:
            setCaretIndex(caret_ + 1);
            return true;
        case kHome:
            setCaretIndex(0);
            return true;
        case kEnd:
            setCaretIndex(length());
            return true;
        case Keyboard::ENTER:
            if (multiline_) typeText("\n");
            return multiline_;
        default:
            return false;
    }
}

}  // namespace runtime
