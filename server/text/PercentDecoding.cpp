/*
 * Decodes percent-encoded text and splits query or form text into pairs. decodePairs() cuts at the
 * separators first and passes each piece to percentDecode(); firstValue() then searches the
 * result.
 */
#include "server/text/PercentDecoding.h"

namespace server {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text, so a "%4" at the end is copied as it stands.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        // Only a literal plus gets here: "%2B" was decoded above and stays a plus.
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

Pairs decodePairs(std::string_view text, bool plusIsSpace) {
    Pairs pairs;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view part = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (part.empty()) continue;
        // Splitting before decoding keeps an escaped separator inside its piece: "a%3Db=c=d" gives
        // the name "a=b" and the value "c=d".
        const auto eq = part.find('=');
        if (eq == std::string_view::npos)
            pairs.emplace_back(percentDecode(part, plusIsSpace), std::string{});
        else
            pairs.emplace_back(percentDecode(part.substr(0, eq), plusIsSpace),
                               percentDecode(part.substr(eq + 1), plusIsSpace));
    }
    return pairs;
}

std::optional<std::string> firstValue(const Pairs& pairs, std::string_view name) {
    for (const auto& [n, v] : pairs)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace server
