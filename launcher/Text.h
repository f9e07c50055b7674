#pragma once
// The launcher's text field, with the interface of the games' text field: one format set at
// construction and kept for later texts, sized to its text around its centre, multiline, not
// selectable, drawn with the launcher's one embedded font "_Komix" (whatever font is asked
// for). A width above 1 fixes the width and wraps the text. Defaults: size 12, white, centred.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/Filters.h"
#include "runtime/text/TextField.h"

namespace launcher {

class Text : public runtime::TextField {
  public:
    static constexpr const char* kEmbeddedFont = "_Komix";

    explicit Text(std::string_view text, std::string_view font = kEmbeddedFont, unsigned size = 12,
                  unsigned width = 1, std::uint32_t colour = 0xFFFFFF, std::string align = "center",
                  bool bold = false, bool italic = false, runtime::FilterList filters = {});

    void updateText(std::string_view text);
    void destroy();  // takes the field off its parent, if it has one

    const std::string& requestedFont() const { return requestedFont_; }

  private:
    std::string requestedFont_;
};

}  // namespace launcher
