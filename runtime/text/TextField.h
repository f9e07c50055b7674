#pragma once
// A text field on the display list: formatted text in a box with a 2-px gutter on each side.
//
// Character indices count code points. Metrics are in the field's own space: textWidth and
// textHeight exclude the gutter; auto-size makes the box textWidth + 4 by textHeight + 4
// (with word wrap only the height follows the text). A field of type "input" takes typed
// text while it has the focus and dispatches "focusIn", "focusOut" and "change" (all bubble).
// Text taller than the box scrolls by whole lines: scrollV is the top line shown, and the mouse
// wheel over the field scrolls it (dispatching "scroll") unless mouseWheelEnabled is false.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/DisplayObject.h"
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLayout.h"
#include "runtime/text/TextRuns.h"

namespace runtime {

class KeyboardEvent;

struct TextLineMetrics {
    double x = 0;  // left of the line in the field, gutter included
    double width = 0;
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

class TextField : public DisplayObject {
  public:
    const TextField* drawnText() const override { return this; }
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* SCROLL = "scroll";
    static constexpr double kGutter = 2;

    TextField();
    ~TextField() override;

    // Text. Setting the text gives all of it the default format.
    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    void appendText(std::string_view text);  // the new text takes the default format
    // Replaces [begin, end); the new text takes the format of the first replaced character
    // (or the one before, or the default).
    void replaceText(std::size_t begin, std::size_t end, std::string_view text);
    std::size_t length() const { return runs_.length(); }

    // Formats.
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format);  // merged over the current default
    // Merges the format into [begin, end); end == npos: to the end of the text.
    void setTextFormat(const TextFormat& format, std::size_t begin = 0,
                       std::size_t end = std::string::npos);
    // What [begin, end) shares; unset members differ inside the range.
    TextFormat getTextFormat(std::size_t begin = 0, std::size_t end = std::string::npos) const;
    std::uint32_t textColor() const;
    void setTextColor(std::uint32_t color);  // all text and the default format
    const std::vector<TextRun>& formatRuns() const { return runs_.runs(); }

    // Field settings.
    const std::string& autoSize() const { return autoSize_; }  // "none", "left", "center", "right"
    void setAutoSize(std::string_view mode);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; }
    const std::string& type() const { return type_; }  // "dynamic" or "input"
    void setType(std::string_view type);
    std::size_t maxChars() const { return maxChars_; }  // 0: no limit; limits typing only
    void setMaxChars(std::size_t n) { maxChars_ = n; }
    bool border() const { return border_; }
    void setBorder(bool v);
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t c);
    bool background() const { return background_; }
    void setBackground(bool v);
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t c);

    // The box in local units (the field's own width and height, before scale).
    double fieldWidth() const { return boxWidth_; }
    double fieldHeight() const { return boxHeight_; }
    // These set the box, not the scale (auto-size may change it again).
    void setWidth(double v) override;
    void setHeight(double v) override;

    // Metrics.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    std::optional<TextLineMetrics> getLineMetrics(int line) const;
    std::optional<Rectangle> getCharBoundaries(std::size_t charIndex) const;
    int getCharIndexAtPoint(double x, double y) const;    // -1: none
    int getLineIndexOfChar(std::size_t charIndex) const;  // -1: past the end
    int getLineOffset(int line) const;                    // -1: no such line
    int getLineLength(int line) const;
    std::string getLineText(int line) const;
    // Where the text's layout starts in the field (gutter plus alignment offset, less the lines
    // scrolled past).
    Point textOrigin() const;

    // Scrolling, in lines counted from 1. scrollV is clamped to 1..maxScrollV when read, so a
    // value past the end shows the last lines and keeps showing them as text is added.
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;     // the top line that shows the last line at the bottom
    int bottomScrollV() const;  // the last line shown whole (or the top one when none fits)
    bool mouseWheelEnabled() const { return mouseWheelEnabled_; }
    void setMouseWheelEnabled(bool v) { mouseWheelEnabled_ = v; }
    const TextLayout& layout() const;

    // Input: focus, caret and typing.
    bool focused() const { return focused_; }
    // Takes or gives up the focus. On the stage this goes through Stage::setFocus, which
    // dispatches "focusOut" and "focusIn"; off the stage the field dispatches them itself
    // when asked. A click on the stage gives an input field the focus.
    void setFocused(bool focused, bool dispatch = true);
    std::size_t caretIndex() const { return caret_; }
    void setCaretIndex(std::size_t index);
    // Typed text at the caret (maxChars and multiline honoured); dispatches "change".
    void typeText(std::string_view typed);
    // Editing keys: backspace, delete, arrows, home, end, enter. True when handled.
    bool handleKey(const KeyboardEvent& key);

    // DisplayObject
    Rectangle contentBounds() const override;
    bool hitTestLocal(const Point& local) const override;
    bool takesFocusOnClick() const override { return type_ == "input"; }
    void scrollByWheel(int lines) override;
    bool tweenGet(std::string_view property, double& out) const override;
    bool tweenSet(std::string_view property, double value) override;

  private:
    void changed();  // text, formats or box changed: relayout and auto-size
    void applyAutoSize();
    // The first character's format (the default without text): its alignment and leading
    // hold for the whole text.
    const TextFormat& paragraphFormat() const;
    void edit(std::size_t begin, std::size_t end, std::string_view text);  // user typing

    std::string text_;
    TextRuns runs_;
    TextFormat defaultFormat_;
    std::string autoSize_ = "none";
    std::string type_ = "dynamic";
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool selectable_ = true;
    bool embedFonts_ = false;
    bool border_ = false;
    bool background_ = false;
    std::uint32_t borderColor_ = 0;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    std::size_t maxChars_ = 0;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    bool focused_ = false;
    std::size_t caret_ = 0;
    int scrollV_ = 1;  // as set; scrollV() clamps it
    bool mouseWheelEnabled_ = true;
    mutable std::shared_ptr<const TextLayout> layout_;
};

}  // namespace runtime
