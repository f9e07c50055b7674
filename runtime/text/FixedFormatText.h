#pragma once
// The set-up that the modules' text fields share: one format fixed at construction and kept
// for every later text, embedded fonts only, sized to its text around its centre, multiline,
// not selectable; a width above 1 fixes the width and wraps the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/Filters.h"
#include "runtime/text/TextField.h"

namespace runtime {

struct FixedTextStyle {
    std::string font;
    unsigned size = 12;
    std::uint32_t colour = 0;
    std::string align = "center";
    bool bold = false;
    bool italic = false;
};

void setUpFixedFormatText(TextField& field, const FixedTextStyle& style, unsigned width,
                          std::string_view text, FilterList filters);

}  // namespace runtime
