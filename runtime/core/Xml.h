#pragma once
// Small helpers over pugixml for the documents the app reads (layouts, overlays, feeds).
// Node access stays pugixml's own (pugi::xml_node, XPath); these add the readings we need
// everywhere: children by name in document order, absent attributes told apart from empty
// ones, and numbers read the way Value reads them.
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// Parses XML text. Malformed text is logged under `tag` with its position and gives null;
// `error`, when given, receives the same description.
std::unique_ptr<pugi::xml_document> parseXml(std::string_view text, std::string_view tag = "xml",
                                             std::string* error = nullptr);

// Element children named `name` in document order; an empty name gives every element child.
std::vector<pugi::xml_node> childrenNamed(const pugi::xml_node& node, std::string_view name);

// The first element child named `name`, or an empty node.
pugi::xml_node firstChildNamed(const pugi::xml_node& node, std::string_view name);

// An attribute's text; nullopt when the attribute is absent ("" when present and empty).
std::optional<std::string> attributeText(const pugi::xml_node& node, std::string_view name);

// An attribute as a number: absent or blank reads 0, unparsable text NaN (Value::parseNumber).
double attributeNumber(const pugi::xml_node& node, std::string_view name);

// The text content of an element (its text and CDATA children, concatenated).
std::string nodeText(const pugi::xml_node& node);

// The text of the first child element named `name`; nullopt when there is no such child.
std::optional<std::string> childText(const pugi::xml_node& node, std::string_view name);

// A child element's text as a number, read as attributeNumber reads.
double childNumber(const pugi::xml_node& node, std::string_view name);

}  // namespace runtime
