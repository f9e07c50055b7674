// Number text: any text read as a number, and any double (the input's first eight bytes)
// written as text. Every number that is not NaN reads back from its text unchanged.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/core/Value.h"

namespace {

using runtime::Value;

void checkText(double n) {
    const std::string text = Value::numberToString(n);
    const double back = Value::parseNumber(text);
    if (std::isnan(n))
        fuzz::check(std::isnan(back), "NaN does not read back as NaN");
    else
        fuzz::check(back == n, "number " + text + " reads back as " + Value::numberToString(back));
    const Value asText(text);
    (void)asText.toInt();
    (void)asText.toUInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const double read = Value::parseNumber(text);
    checkText(read);
    const Value asText(text);
    (void)asText.toInt();
    (void)asText.toUInt();
    (void)asText.toBool();
    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        checkText(bits);
    }
    return 0;
}
