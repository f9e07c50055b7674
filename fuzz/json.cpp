// The JSON helper: text to Value and back. What was read once must write and read again to
// the same text (not always the same value: 1e400 reads as Infinity and writes as null).
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/core/Json.h"
#include "runtime/core/Value.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto value = runtime::parseJson(fuzz::text(data, size), &error);
    if (!value) return 0;
    const auto once = runtime::toJsonText(*value);
    fuzz::check(once.has_value(), "a value read from JSON cannot be written");
    const auto again = runtime::parseJson(*once, &error);
    fuzz::check(again.has_value(), "written JSON does not read back: " + error);
    fuzz::check(runtime::toJsonText(*again) == once, "JSON changes when read and written again");
    (void)runtime::toJsonText(*value, 2);
    (void)value->toString();
    (void)value->clone();
    return 0;
}
