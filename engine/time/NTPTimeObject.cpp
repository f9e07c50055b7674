#include "engine/time/NTPTimeObject.h"

#include <cmath>
#include <stdexcept>

#include "runtime/time/Loop.h"

namespace engine {

namespace {

constexpr double kEraSeconds = 4294967296.0;  // 2^32
constexpr double kEraPivot = 2147483648.0;    // 2^31: stamps below it lie after 2036

// Length of the well-formed UTF-8 sequence at b[0] within n bytes; 0 when there is none.
std::size_t sequenceLength(const unsigned char* b, std::size_t n) {
    const unsigned char c = b[0];
    if (c < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    }
    if (len == 0 || len > n || b[1] < lo || b[1] > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((b[k] & 0xC0) != 0x80) return 0;
    return len;
}

// The 4 identifier bytes as text: up to the first zero byte, each byte that is not part of a
// well-formed UTF-8 sequence replaced by U+FFFD.
std::string identifierText(const unsigned char* b) {
    std::size_t size = 0;
    while (size < 4 && b[size] != 0) ++size;
    std::string out;
    for (std::size_t i = 0; i < size;) {
        if (const std::size_t n = sequenceLength(b + i, size - i)) {
            out.append(reinterpret_cast<const char*>(b + i), n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

double fixed16(const unsigned char* b) {
    return b[0] * 256.0 + b[1] + b[2] / 256.0 + b[3] / 65536.0;
}

}  // namespace

void NTPTimeObject::encodeTimestamp(double seconds, unsigned char* out) {
    // After 2036 the whole seconds wrap into the next era, as on the wire.
    double value = std::fmod(seconds, kEraSeconds);
    if (value < 0) value += kEraSeconds;
    for (int i = 0; i < 8; ++i) {
        const double weight = std::ldexp(1.0, 8 * (3 - i));
        const auto byte = static_cast<unsigned>(std::fmod(std::floor(value / weight), 256.0));
        out[i] = static_cast<unsigned char>(byte);
        value -= byte * weight;
    }
}

double NTPTimeObject::decodeTimestamp(const unsigned char* in) {
    double sum = 0;
    bool any = false;
    for (int i = 0; i < 8; ++i) {
        sum += in[i] * std::ldexp(1.0, 8 * (3 - i));
        any = any || in[i] != 0;
    }
    if (any && sum < kEraPivot) sum += kEraSeconds;
    return sum;
}

std::string NTPTimeObject::createNTPRequest() {
    if (populated_)
        throw std::logic_error("You can only create a request before the object is populated");
    mode = kClientMode;
    transmitTimestamp = (runtime::Loop::wallClockMs() + kMs1900To1970) / 1000.0;
    std::string bytes(kPacketSize, '\0');
    bytes[0] = static_cast<char>((leapIndicator & 3) << 6 | (version & 7) << 3 | (mode & 7));
    encodeTimestamp(transmitTimestamp, reinterpret_cast<unsigned char*>(&bytes[kTransmitOffset]));
    return bytes;
}

bool NTPTimeObject::populateObjectFromBA(std::string_view bytes) {
    if (bytes.size() != kPacketSize) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    leapIndicator = b[0] >> 6;
    version = (b[0] >> 3) & 7;
    mode = b[0] & 7;
    stratum = b[1];
    pollInterval = b[2];
    precision = b[3];
    rootDelay = fixed16(b + 4);
    rootDispersion = fixed16(b + 8);
    referenceIdentifier = identifierText(b + 12);
    referenceTimestamp = decodeTimestamp(b + 16);
    originateTimestamp = decodeTimestamp(b + kOriginateOffset);
    receiveTimestamp = decodeTimestamp(b + 32);
    transmitTimestamp = decodeTimestamp(b + kTransmitOffset);
    populated_ = true;
    return true;
}

double NTPTimeObject::getLocalizedTimeserverDate() const {
    if (!populated_)
        throw std::logic_error("You must first populate the data using populateObjectFromBA");
    return transmitTimestamp * 1000.0 - kMs1900To1970;
}

}  // namespace engine
