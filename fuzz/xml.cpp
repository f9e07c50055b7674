// The XML helpers: a document parsed and every element read through them, without recursion
// (documents may nest deeply).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "runtime/core/Xml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

// Walks the tree with an explicit stack, so deep nesting uses heap memory and not the call stack.
// Text that does not parse ends the run quietly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto doc = runtime::parseXml(fuzz::text(data, size), "fuzz");
    if (!doc) return 0;
    std::vector<pugi::xml_node> pending = runtime::childrenNamed(*doc, "");
    while (!pending.empty()) {
        // Copied before pop_back, which would leave a reference to the last element dangling.
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        for (const pugi::xml_attribute attribute : node.attributes()) {
            // The lookup goes by name, so only presence is checked, not which of two attributes
            // with the same name was found.
            const auto text = runtime::attributeText(node, attribute.name());
            fuzz::check(text.has_value(), "a present attribute reads as absent");
            (void)runtime::attributeNumber(node, attribute.name());
        }
        (void)runtime::nodeText(node);
        const auto children = runtime::childrenNamed(node, "");
        for (const pugi::xml_node& child : children) {
            // Siblings may share a name, so any non-null result passes, not only this same child.
            fuzz::check(runtime::firstChildNamed(node, child.name()) != pugi::xml_node(),
                        "a child is not found by its name");
            (void)runtime::childText(node, child.name());
            (void)runtime::childNumber(node, child.name());
            // The last child pushed is the next one taken, so siblings are visited from last to
            // first.
            pending.push_back(child);
        }
    }
    return 0;
}
