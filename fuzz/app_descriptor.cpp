// The application descriptor, as read beside the executable.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "runtime/app/ApplicationDescriptor.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml = fuzz::text(data, size);
    const auto descriptor = runtime::ApplicationDescriptor::parse(xml);
    // Refusing a malformed document is a correct outcome, so only accepted ones are checked
    // further.
    if (!descriptor) return 0;
    fuzz::check(descriptor->xml == xml, "the descriptor keeps another document than it read");
    for (const auto& text : descriptor->descriptionTexts) {
        // Only that a text is found is checked, not that it is this one, so entries sharing a
        // language do not fail here.
        const auto found = descriptor->descriptionText(text.lang);
        fuzz::check(found.has_value(), "a description text is not found by its language");
    }
    return 0;
}
