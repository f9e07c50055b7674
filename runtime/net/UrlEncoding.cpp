/*
 * Turns text into percent-encoded form and back, byte by byte. Each encoder asks inSet() whether a
 * byte may stay and sends the rest to appendEscaped(); they differ in the set kept and in the
 * treatment of spaces and line breaks. The functions that take pair lists join them through
 * joinPairs(), while decodeForm() splits first and decodes the pieces with percentDecode().
 */
#include "runtime/net/UrlEncoding.h"

namespace runtime {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool alnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool inSet(unsigned char c, std::string_view keep) {
    return alnum(c) || (c != 0 && keep.find(static_cast<char>(c)) != std::string_view::npos);
}

// c has to be unsigned, since a negative value would index before kHex. For '/' (0x2F) the halves
// are 2 and 15, giving %2F.
void appendEscaped(std::string& out, unsigned char c) {
    out.push_back('%');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
}

std::string encodeKeeping(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (inSet(c, keep))
            out.push_back(static_cast<char>(c));
        else
            appendEscaped(out, c);
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <class Encode>
std::string joinPairs(const NameValueList& pairs, Encode encode) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // A finished pair leaves at least its '=' in out, so an empty out means the first pair
        // even when names and values are empty.
        if (!out.empty()) out.push_back('&');
        out += encode(name);
        out.push_back('=');
        out += encode(value);
    }
    return out;
}

// RFC 6068: a line break in a header or body is CRLF, written %0D%0A.
std::string encodeMailValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // the \n writes it
        // A lone \r or \n also becomes the full pair, so \r\r\n gives two breaks.
        if (c == '\n' || c == '\r')
            out += "%0D%0A";
        else if (inSet(c, "-._~"))
            out.push_back(static_cast<char>(c));
        else
            appendEscaped(out, c);
    }
    return out;
}

}  // namespace

std::string encodeQueryComponent(std::string_view text) {
    return encodeKeeping(text, "-._~");
}

std::string encodeUriComponent(std::string_view text) {
    return encodeKeeping(text, "-_.!~*'()");
}

std::string encodeFormComponent(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // A real plus sign is not in the kept set and becomes %2B, which keeps it distinct from a
        // space.
        if (c == ' ')
            out.push_back('+');
        else if (inSet(c, "*-._"))
            out.push_back(static_cast<char>(c));
        else
            appendEscaped(out, c);
    }
    return out;
}

std::string buildQuery(const NameValueList& pairs) {
    return joinPairs(pairs, encodeQueryComponent);
}

std::string encodeForm(const NameValueList& variables) {
    return joinPairs(variables, encodeFormComponent);
}

std::string mailtoLink(std::string_view address, const NameValueList& fields) {
    // '?' and '%' are not kept: the address cannot start the fields early, and an already encoded
    // %40 becomes %2540.
    std::string link = "mailto:" + encodeKeeping(address, "-._~@+!$'*,;:=");
    if (!fields.empty()) link += "?" + joinPairs(fields, encodeMailValue);
    return link;
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // The decoded byte is not looked at again: %2B gives 2 * 16 + 11 = 43, a '+' that
            // stays one even with plusIsSpace.
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

NameValueList decodeForm(std::string_view text) {
    NameValueList pairs;
    while (!text.empty()) {
        const auto amp = text.find('&');
        // Splitting comes before decoding, so an encoded %26 or %3D stays inside its name or
        // value.
        const std::string_view part = text.substr(0, amp);
        if (!part.empty()) {
            const auto eq = part.find('=');
            pairs.emplace_back(percentDecode(part.substr(0, eq), true),
                               eq == std::string_view::npos
                                   ? std::string()
                                   : percentDecode(part.substr(eq + 1), true));
        }
        // npos + 1 wraps to 0, so without this exit the text would not shrink and the loop would
        // not end.
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
    }
    return pairs;
}

}  // namespace runtime
