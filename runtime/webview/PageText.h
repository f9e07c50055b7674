#pragma once
// What the desktop web view shows of an HTML page: its title, and its headings, paragraphs
// and links in document order. Tags are read, not rendered: scripts, styles and pictures are
// left out, entities of the common kinds are decoded and white space is collapsed.
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct PageBlock {
    enum class Kind { Heading, Text, Link };
    Kind kind = Kind::Text;
    std::string text;
    std::string href;  // Link only, as written in the page (entities decoded)

    bool operator==(const PageBlock&) const = default;
};

struct PageText {
    static constexpr std::size_t kMaxBlocks = 200;

    std::string title;
    std::vector<PageBlock> blocks;  // at most kMaxBlocks; links without text are dropped

    static PageText read(std::string_view html);
};

}  // namespace runtime
