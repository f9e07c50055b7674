// What the desktop web view reads of a page: title, headings, paragraphs and links in order.
#include <gtest/gtest.h>

#include "runtime/webview/PageText.h"

namespace {

using runtime::PageBlock;
using runtime::PageText;
using K = PageBlock::Kind;

TEST(PageText, ReadsTitleBlocksAndLinksInOrder) {
    struct Case {
        const char* name;
        const char* html;
        std::string title;
        std::vector<PageBlock> blocks;
    };
    // Runs of white space, line breaks included, become one space and are trimmed at the ends, so
    // " More  games " reads as "More games". Character references are decoded in text and in link
    // addresses, where &amp; becomes &. An address may be in double quotes, single quotes or none,
    // and keeps its letter case.
    const Case cases[] = {
        {"a small page",
         "<html><head><title> More  games </title><style>h1{color:red}</style></head><body>"
         "<h1>Our games</h1><ul><li><a href=\"https://a.example/x?i=1&amp;j=2\">Game\n A</a>"
         "<p>Its line.</p></li></ul><p><a href='WRAPPER://CLOSE/'>Back</a></p></body></html>",
         "More games",
         {{K::Heading, "Our games", ""},
          {K::Link, "Game A", "https://a.example/x?i=1&j=2"},
          {K::Text, "Its line.", ""},
          {K::Link, "Back", "WRAPPER://CLOSE/"}}},
        {"scripts, comments and empty links are left out",
         "<p>Hi &lt;there&gt; &#65;</p><script>var a = '<a href=x>no</a>';</script>"
         "<!-- <a href=\"y\">no</a> --><a href=\"z\"></a><a href=\"\">nothing</a><br>end",
         "",
         {{K::Text, "Hi <there> A", ""}, {K::Text, "end", ""}}},
        {"an unclosed link ends at the next",
         "<a href=one>First<a href=two>Second",
         "",
         {{K::Link, "First", "one"}, {K::Link, "Second", "two"}}},
        {"a tag cut off ends the page", "<p>Kept</p><a href=\"x", "", {{K::Text, "Kept", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = PageText::read(c.html);
        EXPECT_EQ(page.title, c.title);
        // Compares kind, text and address in page order. In the second case the link with an empty
        // address gives no block at all, so its word "nothing" is not kept as plain text either.
        EXPECT_EQ(page.blocks, c.blocks);
    }
}

TEST(PageText, KeepsAtMostItsLimitOfBlocks) {
    std::string html;
    // The count must not be below kMaxBlocks, or the limit would not be reached.
    for (int i = 0; i < 500; ++i) html += "<p>line</p>";
    EXPECT_EQ(PageText::read(html).blocks.size(), PageText::kMaxBlocks);
}

}  // namespace
