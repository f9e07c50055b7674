#pragma once
// The games' text field: one format set at construction and kept for every later text,
// embedded fonts only, sized to its text around its centre, multiline, not selectable.
// A width above 1 fixes the width and wraps the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/Filters.h"
#include "runtime/text/TextField.h"

namespace engine {

class Text : public runtime::TextField {
  public:
    explicit Text(std::string_view text, std::string_view font, unsigned size = 12,
                  unsigned width = 1, std::uint32_t colour = 0, std::string align = "center",
                  bool bold = false, bool italic = false, runtime::FilterList filters = {});

    void updateText(std::string_view text);
    // Takes the field off its parent, if it has one.
    void destroy();

    // The font the field was asked for (its format holds the game's carried font).
    const std::string& requestedFont() const { return requestedFont_; }

  private:
    std::string requestedFont_;
};

}  // namespace engine
