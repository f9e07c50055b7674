#pragma once
// The launch settings: three-letter keys with text values, read once from the application
// descriptor's description texts, with the descriptor's id, render mode, aspect ratio and
// version. All static: one set of values per run, read-only after loadXML.
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hostbase {

class ALSettings {
  public:
    static std::string applicationId;
    static std::string renderMode;
    static std::string orientation;
    static std::string version;

    // Fills every field from the descriptor; a descriptor without description texts gives
    // no settings. Elements and attributes are matched by their local names.
    static void loadXML(const pugi::xml_document& descriptor);
    // Same from the descriptor's text; malformed text is logged and gives no settings.
    static void loadXML(std::string_view descriptorXml);

    // The value, or nullopt when the key is absent (an empty text counts as present).
    static std::optional<std::string> getSetting(std::string_view key);
    static bool has(std::string_view key) { return getSetting(key).has_value(); }
    // True when the key holds exactly this text.
    static bool is(std::string_view key, std::string_view value);
    // The value of the first item called `name` in the setting's "name,value;..." list;
    // nullopt when the key is absent, no item has that name or that item has no value.
    static std::optional<std::string> getSubSetting(std::string_view key, std::string_view name);
    // A number setting: `fallback` when absent or unreadable (never NaN).
    static double getNumber(std::string_view key, double fallback);

    // The descriptor with prefixes dropped from element and attribute names and namespace
    // declarations removed; texts and attribute values stay byte for byte.
    static std::unique_ptr<pugi::xml_document> stripXMLNamespaces(
        const pugi::xml_document& descriptor);

    // Tests and a new run: every field empty, no settings.
    static void clear();
    static void setSetting(std::string key, std::string value);  // tests

  private:
    static std::map<std::string, std::string, std::less<>> settings_;
};

}  // namespace hostbase
