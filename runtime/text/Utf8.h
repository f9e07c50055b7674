#pragma once
// Code-point positions in UTF-8 text.
#include <cstddef>
#include <string_view>

namespace runtime::utf8 {

inline bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += isContinuation(c) ? 0 : 1;
    return n;
}

// Byte offset of a code point; the text's size when the index is at or past the end.
inline std::size_t offset(std::string_view s, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(s[i])) continue;
        if (seen == index) return i;
        ++seen;
    }
    return s.size();
}

inline std::string_view slice(std::string_view s, std::size_t begin, std::size_t end) {
    const std::size_t b = offset(s, begin);
    return s.substr(b, offset(s, end) - b);
}

}  // namespace runtime::utf8
