#pragma once
// Laid-out texts shared between text fields: screens build many fields with the same text and
// format (button labels, titles), and Pango's layout is the costly part of making one.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/text/TextLayout.h"

namespace runtime {

// The layout of this text in these formats, from the cache when an equal one was made
// recently. Layouts are immutable, so sharing them is safe.
std::shared_ptr<const TextLayout> sharedTextLayout(std::string_view text,
                                                   const std::vector<TextRun>& runs,
                                                   const TextFormat& paragraph,
                                                   std::optional<double> wrapWidth);

}  // namespace runtime
