#pragma once
// A laid-out text: Pango lays out a text with its format runs, measures it and draws it.
// Coordinates are the layout's own: (0, 0) is the top-left of its first line. Character
// indices count code points.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/TextRuns.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace runtime {

struct LaidOutLine {
    double x = 0, y = 0, width = 0, height = 0;
    double ascent = 0, descent = 0, leading = 0;
    std::size_t firstChar = 0;
    std::size_t charCount = 0;  // including the line's break, if any
};

struct CharBox {
    double x = 0, y = 0, width = 0, height = 0;
};

class TextLayout {
  public:
    // Font sizes are laid out between 1 px and this; larger sizes draw at this size.
    static constexpr double kMaxTextSize = 2048;

    // wrapWidth: lay out within this width, breaking between words (and inside a word too
    // long for a line); none: lines break only at line breaks.
    // paragraph: the format whose font, alignment and leading the lines take when the
    // text is empty, and whose alignment and leading hold for the whole text.
    TextLayout(std::string_view text, const std::vector<TextRun>& runs, const TextFormat& paragraph,
               std::optional<double> wrapWidth);
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    double width() const { return width_; }  // the widest line
    double height() const { return height_; }
    const std::vector<LaidOutLine>& lines() const { return lines_; }
    std::size_t lineOfChar(std::size_t charIndex) const;
    std::optional<CharBox> charBox(std::size_t charIndex) const;  // none past the end
    // The character under a point; none when the point is outside every line.
    std::optional<std::size_t> charAt(double x, double y) const;
    // The caret rectangle before a character (charIndex == length: after the last).
    CharBox caret(std::size_t charIndex) const;

    // Draws with the top-left of the layout at (x, y) of the current user space.
    void draw(cairo_t* cr, double x, double y) const;

  private:
    int byteOf(std::size_t charIndex) const;
    std::size_t charOfByte(int byte) const;

    struct Unref {
        void operator()(PangoLayout* l) const;
    };
    std::unique_ptr<PangoLayout, Unref> layout_;
    std::vector<int> bytes_;  // byte offset of each character, and of the end
    std::vector<LaidOutLine> lines_;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace runtime
