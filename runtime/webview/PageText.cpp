/*
 * Turns HTML into a title and a flat list of blocks in one pass, without building a tree.
 * PageText::read cuts the input at the angle brackets and feeds text and tags to a Reader, which
 * gathers text until a tag ends the block. Entities are decoded and white space is collapsed only
 * when a block ends, so text split by inline tags joins up first: "a<b>b</b>" gives "ab".
 * Malformed input raises no error; what was read up to then is kept.
 */
#include "runtime/webview/PageText.h"

#include <array>
#include <cctype>
#include <optional>

namespace runtime {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
}

// Decodes once, from left to right: "&amp;lt;" gives "&lt;", since the scan goes on after the
// first semicolon. Anything not recognised keeps its "&" and is copied as it stands.
std::string decodeEntities(std::string_view s) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNamed{
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto semi = s[i] == '&' ? s.find(';', i) : std::string_view::npos;
        // Allows at most 7 characters between "&" and ";", so a bare "&" does not pair with a
        // semicolon far on in the text. It also keeps the number below short enough not to
        // overflow.
        if (semi == std::string_view::npos || semi - i > 8) {
            out += s[i];
            continue;
        }
        const auto name = s.substr(i + 1, semi - i - 1);
        std::optional<std::string> value;
        for (const auto& [n, v] : kNamed)
            if (name == n) value = std::string(v);
        if (!value && name.size() > 1 && name[0] == '#') {
            unsigned long code = 0;
            bool ok = true;
            for (const char c : name.substr(1)) {
                // A non-digit spoils the sum but also clears ok, so the result is not used;
                // hexadecimal references such as "&#x27;" therefore stay as written.
                if (!std::isdigit(static_cast<unsigned char>(c))) ok = false;
                code = code * 10 + static_cast<unsigned long>(c - '0');
            }
            // Only printable ASCII fits in one char here: "&#39;" becomes an apostrophe, while
            // "&#160;" stays as written.
            if (ok && code >= 0x20 && code < 0x7f) value = std::string(1, static_cast<char>(code));
        }
        if (!value) {
            out += s[i];
            continue;
        }
        out += *value;
        i = semi;
    }
    return out;
}

// White space runs become one blank; none at the ends.
std::string collapse(std::string_view s) {
    std::string out;
    bool space = false;
    for (const char c : s) {
        if (isSpace(c)) {
            // The blank is only noted here and written before the next visible character, so a
            // trailing run adds nothing; with out still empty, a leading run is forgotten.
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The value of attribute `name` in a tag's text (after its name), or nullopt.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    // Names are matched in the lower-case copy, but values are cut from the original, whose
    // positions are the same, so links keep their case.
    const std::string low = lower(tag);
    std::size_t at = 0;
    while ((at = low.find(name, at)) != std::string::npos) {
        // White space must come before the name, so looking for "href" passes over "data-href".
        const bool starts = at > 0 && isSpace(low[at - 1]);
        std::size_t i = at + name.size();
        while (i < low.size() && isSpace(low[i])) ++i;
        if (!starts || i >= low.size() || low[i] != '=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < low.size() && isSpace(low[i])) ++i;
        // An attribute with "=" but no value gives an empty string, unlike nullopt for one that is
        // absent.
        if (i >= tag.size()) return std::string();
        const char quote = tag[i];
        if (quote == '"' || quote == '\'') {
            // Without a closing quote the value runs to the end of the tag.
            const auto end = tag.find(quote, i + 1);
            return decodeEntities(tag.substr(
                i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
        }
        auto end = i;
        while (end < tag.size() && !isSpace(tag[end]) && tag[end] != '>') ++end;
        return decodeEntities(tag.substr(i, end - i));
    }
    return std::nullopt;
}

bool isBlockTag(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kBlocks{
        "p",     "br",      "li",     "ul",     "ol", "div", "tr",
        "table", "section", "header", "footer", "h4", "h5",  "h6"};
    for (const auto b : kBlocks)
        if (name == b) return true;
    return false;
}

// Collects text in current_ until a tag decides which kind of block it was. While href_ is set,
// the text belongs to an open link.
class Reader {
  public:
    PageText page;

    void text(std::string_view s) {
        if (skipping_) return;
        if (inTitle_) {
            titleText_ += s;
        } else {
            current_ += s;
        }
    }

    void tag(std::string_view whole) {
        const bool closing = !whole.empty() && whole[0] == '/';
        std::string_view rest = closing ? whole.substr(1) : whole;
        // A slash ends the name too, so "br/" is read as "br".
        std::size_t n = 0;
        while (n < rest.size() && !isSpace(rest[n]) && rest[n] != '/' && rest[n] != '>') ++n;
        const std::string name = lower(rest.substr(0, n));
        const auto attrs = rest.substr(n);
        if (name == "script" || name == "style") {
            // Handled before the skipping_ test, as the closing tag must get through to end the
            // skipping.
            skipping_ = !closing;
            return;
        }
        if (skipping_) return;
        if (name == "title") {
            inTitle_ = !closing;
            if (closing) page.title = collapse(decodeEntities(titleText_));
            return;
        }
        if (name == "a") {
            if (closing) {
                if (href_) flushLink();
            } else {
                if (href_) flushLink();  // an unclosed link ends where the next begins
                // Text before the link becomes its own block: "See <a href="u">this</a> now" gives
                // Text "See", Link "this" and Text "now". An anchor without an href leaves href_
                // empty, so its words stay ordinary text.
                flush(PageBlock::Kind::Text);
                href_ = attribute(attrs, "href");
            }
            return;
        }
        if (name == "h1" || name == "h2" || name == "h3") {
            // The opening tag ends whatever text came before; only the closing tag knows that the
            // gathered text is a heading.
            flush(closing ? PageBlock::Kind::Heading : PageBlock::Kind::Text);
            return;
        }
        if (isBlockTag(name)) flush(href_ ? PageBlock::Kind::Link : PageBlock::Kind::Text);
    }

    void end() {
        if (href_) flushLink();
        flush(PageBlock::Kind::Text);
    }

  private:
    // Callers check href_ first, since it is dereferenced here. Text and link are cleared even
    // when no block is added, so nothing leaks into the next one.
    void flushLink() {
        const std::string words = collapse(decodeEntities(current_));
        current_.clear();
        if (!words.empty() && !href_->empty())
            add({PageBlock::Kind::Link, words, collapse(*href_)});
        href_.reset();
    }
    void flush(PageBlock::Kind kind) {
        if (kind == PageBlock::Kind::Link) return;  // inside a link: its text goes on
        const std::string words = collapse(decodeEntities(current_));
        current_.clear();
        if (!words.empty()) add({kind, words, {}});
    }
    void add(PageBlock block) {
        // Blocks past the limit are dropped silently, but reading goes on, so a title found later
        // still counts.
        if (page.blocks.size() < PageText::kMaxBlocks) page.blocks.push_back(std::move(block));
    }

    std::string current_;
    std::string titleText_;
    std::optional<std::string> href_;
    bool inTitle_ = false;
    bool skipping_ = false;
};

}  // namespace

PageText PageText::read(std::string_view html) {
    Reader reader;
    std::size_t i = 0;
    while (i < html.size()) {
        const auto open = html.find('<', i);
        reader.text(
            html.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
        if (open == std::string_view::npos) break;
        // Tested before the tag search, since a comment may itself contain ">". An unclosed
        // comment swallows the rest of the input.
        if (html.substr(open, 4) == "<!--") {
            const auto end = html.find("-->", open + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const auto close = html.find('>', open + 1);
        if (close == std::string_view::npos) break;
        const auto inner = html.substr(open + 1, close - open - 1);
        // Declarations such as a doctype and processing instructions are passed over.
        if (!inner.empty() && inner[0] != '!' && inner[0] != '?') reader.tag(inner);
        i = close + 1;
    }
    // Emits text or a link still open when the input ends.
    reader.end();
    return std::move(reader.page);
}

}  // namespace runtime
