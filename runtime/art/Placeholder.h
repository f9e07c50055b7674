#pragma once
// What a missing symbol shows: a magenta box with the symbol's name in it.
#include <memory>
#include <string_view>

namespace runtime {

class MovieClip;

std::shared_ptr<MovieClip> makePlaceholder(std::string_view name, double width = 100,
                                           double height = 40);

}  // namespace runtime
