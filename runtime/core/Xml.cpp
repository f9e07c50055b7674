/*
 * Parses XML into an owned document and reads names, text and numbers from its nodes. Lookups go
 * through children or attributes in document order and compare names exactly. The number readers
 * are built on the text readers: what is missing becomes "" and goes to Value::parseNumber, so
 * attributes and child elements follow one rule.
 */
#include "runtime/core/Xml.h"

#include "runtime/core/Log.h"
#include "runtime/core/Value.h"

namespace runtime {

std::unique_ptr<pugi::xml_document> parseXml(std::string_view text, std::string_view tag,
                                             std::string* error) {
    auto doc = std::make_unique<pugi::xml_document>();
    // The extra flag keeps whitespace that is an element's whole content: "<a> </a>" reads as " ",
    // while indentation between elements is still dropped.
    const auto result = doc->load_buffer(text.data(), text.size(),
                                         pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (result) return doc;
    std::string message = std::string("malformed XML at offset ") + std::to_string(result.offset) +
                          ": " + result.description();
    logError(tag, message);
    // Moved only after logging, since the move empties message.
    if (error) *error = std::move(message);
    return nullptr;
}

std::vector<pugi::xml_node> childrenNamed(const pugi::xml_node& node, std::string_view name) {
    std::vector<pugi::xml_node> out;
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (name.empty() || name == child.name()) out.push_back(child);
    }
    return out;
}

pugi::xml_node firstChildNamed(const pugi::xml_node& node, std::string_view name) {
    for (auto child : node.children())
        if (child.type() == pugi::node_element && name == child.name()) return child;
    // An empty node tests false, which childText uses to tell a missing child from an empty one.
    return {};
}

std::optional<std::string> attributeText(const pugi::xml_node& node, std::string_view name) {
    for (auto attr : node.attributes())
        if (name == attr.name()) return std::string(attr.value());
    return std::nullopt;
}

double attributeNumber(const pugi::xml_node& node, std::string_view name) {
    return Value::parseNumber(attributeText(node, name).value_or(""));
}

std::string nodeText(const pugi::xml_node& node) {
    std::string out;
    // Only direct children count: "<a>x<b>y</b>z</a>" gives "xz".
    for (auto child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
    return out;
}

std::optional<std::string> childText(const pugi::xml_node& node, std::string_view name) {
    auto child = firstChildNamed(node, name);
    if (!child) return std::nullopt;
    return nodeText(child);
}

double childNumber(const pugi::xml_node& node, std::string_view name) {
    return Value::parseNumber(childText(node, name).value_or(""));
}

}  // namespace runtime
