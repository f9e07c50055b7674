/*
 * Checks UTF-8 text and e-mail addresses, and escapes text for XML attributes.
 * isValidEmailAddress() first runs isCleanText() over the whole address, which lets the character
 * tests behind validLocalPart() and validDomain() accept any byte from 0x80 up without decoding it
 * again.
 */
#include "server/text/TextChecks.h"

#include <cstdint>

namespace server {

bool isCleanText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        if (b == 0) return false;
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the number of continuation bytes and the top bits of the code point;
        // each continuation byte then adds six bits. C3 A9 starts with 3 and ends as (3 << 6) |
        // 0x29 = 0xE9.
        std::size_t extra;
        std::uint32_t cp;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A continuation byte without a lead, or a lead byte of F8 and above.
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text is refused before it is read.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<std::uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes: C0 AF decodes to 0x2F, below
        // kMin[1] = 0x80, and is refused as overlong.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

namespace {

bool isAtext(unsigned char c) {
    if (c >= 0x80) return true;  // UTF-8, checked as a whole elsewhere
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    for (const char s : std::string_view("!#$%&'*+/=?^_`{|}~-"))
        if (c == static_cast<unsigned char>(s)) return true;
    return false;
}

bool isLabelChar(unsigned char c) {
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '-';
}

bool validLocalPart(std::string_view local) {
    if (local.empty() || local.size() > 64) return false;
    if (local.front() == '.' || local.back() == '.') return false;
    for (std::size_t i = 0; i < local.size(); ++i) {
        const auto c = static_cast<unsigned char>(local[i]);
        if (c == '.') {
            // Reading one character ahead stays in range, because a dot at the end was refused
            // above.
            if (local[i + 1] == '.') return false;
        } else if (!isAtext(c)) {
            return false;
        }
    }
    return true;
}

bool validDomain(std::string_view domain) {
    if (domain.empty() || domain.size() > 253) return false;
    std::size_t labels = 0;
    bool lastAllDigits = false;
    while (true) {
        const auto dot = domain.find('.');
        const std::string_view label = domain.substr(0, dot);
        if (label.empty() || label.size() > 63) return false;
        if (label.front() == '-' || label.back() == '-') return false;
        lastAllDigits = true;
        for (const char ch : label) {
            const auto c = static_cast<unsigned char>(ch);
            if (!isLabelChar(c)) return false;
            if (c < '0' || c > '9') lastAllDigits = false;
        }
        ++labels;
        if (dot == std::string_view::npos) break;
        // After a trailing dot nothing is left, and the next round refuses the empty label.
        domain.remove_prefix(dot + 1);
    }
    return labels >= 2 && !lastAllDigits;
}

}  // namespace

bool isValidEmailAddress(std::string_view address) {
    if (address.size() > 254 || !isCleanText(address)) return false;
    // With the last "@" as the split, an earlier one falls into the local part, where isAtext()
    // refuses it.
    const auto at = address.rfind('@');
    if (at == std::string_view::npos) return false;
    return validLocalPart(address.substr(0, at)) && validDomain(address.substr(at + 1));
}

// Each input character is looked at once, so the ampersand of an entity just written is not
// escaped again. Apostrophes pass unchanged.
std::string xmlAttribute(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace server
