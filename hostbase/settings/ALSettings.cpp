/*
 * Turns an application descriptor into static launch settings and answers lookups on them. Loading
 * clears the old values, copies the descriptor without namespace prefixes, then reads the fields
 * and description texts from that copy, so plain names match whatever prefix the descriptor uses.
 * The lookups share one map, and getSubSetting and getNumber parse the stored text anew at each
 * call. Nothing here locks, so loading must not overlap with reads on another thread.
 */
#include "hostbase/settings/ALSettings.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "hostbase/settings/SettingText.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/core/Xml.h"

namespace hostbase {

std::string ALSettings::applicationId;
std::string ALSettings::renderMode;
std::string ALSettings::orientation;
std::string ALSettings::version;
std::map<std::string, std::string, std::less<>> ALSettings::settings_;

namespace {

// Takes what follows the last colon: "xml:lang" gives "lang", and a name without a colon comes
// back unchanged. The result points into the argument and lives no longer than it.
const char* localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool isNamespaceDeclaration(const char* name) {
    // The compared length of 6 takes in the colon, so a name such as "xmlnsfoo" is not mistaken
    // for a declaration.
    return std::strcmp(name, "xmlns") == 0 || std::strncmp(name, "xmlns:", 6) == 0;
}

// Copies the children of `from` below `to`; the elements whose children are still to copy
// wait in a list of its own, so a deeply nested descriptor costs memory, never the stack.
void copyStripped(const pugi::xml_node& from, pugi::xml_node to) {
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending{{from, to}};
    while (!pending.empty()) {
        // The pair is copied out before the pop, because emplace_back below may move the list's
        // storage. The nodes are light handles, so no tree is copied.
        auto [source, target] = pending.back();
        pending.pop_back();
        for (const auto& child : source.children()) {
            // Only elements carry names to strip; other nodes, such as texts, are copied whole.
            if (child.type() != pugi::node_element) {
                target.append_copy(child);
                continue;
            }
            auto copy = target.append_child(localName(child.name()));
            for (const auto& a : child.attributes()) {
                if (isNamespaceDeclaration(a.name())) continue;
                copy.append_attribute(localName(a.name())).set_value(a.value());
            }
            // Elements are finished out of document order, but the children of one parent are all
            // appended in a single pass, so siblings keep their order.
            pending.emplace_back(child, copy);
        }
    }
}

std::string childTextOrEmpty(const pugi::xml_node& node, std::string_view name) {
    return runtime::childText(node, name).value_or(std::string());
}

}  // namespace

std::unique_ptr<pugi::xml_document> ALSettings::stripXMLNamespaces(
    const pugi::xml_document& descriptor) {
    auto out = std::make_unique<pugi::xml_document>();
    copyStripped(descriptor, *out);
    return out;
}

void ALSettings::clear() {
    applicationId.clear();
    renderMode.clear();
    orientation.clear();
    version.clear();
    settings_.clear();
}

void ALSettings::setSetting(std::string key, std::string value) {
    settings_[std::move(key)] = std::move(value);
}

void ALSettings::loadXML(const pugi::xml_document& descriptor) {
    // Without this, keys of an earlier descriptor that the new one lacks would stay in the map.
    clear();
    const auto doc = stripXMLNamespaces(descriptor);
    // The nodes used below are handles into doc, so doc has to stay alive until the last text is
    // read.
    const auto root = doc->document_element();
    applicationId = childTextOrEmpty(root, "id");
    version = childTextOrEmpty(root, "versionNumber");
    const auto window = runtime::firstChildNamed(root, "initialWindow");
    renderMode = childTextOrEmpty(window, "renderMode");
    orientation = childTextOrEmpty(window, "aspectRatio");
    const auto description = runtime::firstChildNamed(root, "description");
    for (const auto& text : runtime::childrenNamed(description, "text")) {
        // An entry without a language attribute is keyed by the empty text, as one with an
        // empty attribute; a later entry replaces an earlier one.
        const auto lang = runtime::attributeText(text, "lang").value_or("");
        settings_[lang] = runtime::nodeText(text);
    }
}

void ALSettings::loadXML(std::string_view descriptorXml) {
    const auto doc = runtime::parseXml(descriptorXml, "ALSettings");
    if (!doc) {
        // Malformed text also wipes the settings loaded before; they are not kept as a fallback.
        clear();
        return;
    }
    loadXML(*doc);
}

std::optional<std::string> ALSettings::getSetting(std::string_view key) {
    const auto it = settings_.find(key);
    if (it == settings_.end()) return std::nullopt;
    return it->second;
}

bool ALSettings::is(std::string_view key, std::string_view value) {
    const auto it = settings_.find(key);
    return it != settings_.end() && it->second == value;
}

std::optional<std::string> ALSettings::getSubSetting(std::string_view key, std::string_view name) {
    const auto value = getSetting(key);
    if (!value) return std::nullopt;
    for (const auto& item : splitText(*value, ';')) {
        const auto fields = splitText(item, ',');
        // splitText returns at least one piece, so fields[0] exists even for an empty item. With
        // "a,1;b,2,3" the name "b" gives "2".
        if (fields[0] != name) continue;
        if (fields.size() < 2) return std::nullopt;
        return fields[1];
    }
    return std::nullopt;
}

double ALSettings::getNumber(std::string_view key, double fallback) {
    const auto value = getSetting(key);
    if (!value) return fallback;
    // Blank text is made NAN here without asking parseNumber, so it takes the fallback below. The
    // finite check turns away infinities as well.
    const bool blank = value->find_first_not_of(" \t\r\n") == std::string::npos;
    const double n = blank ? NAN : runtime::Value::parseNumber(*value);
    if (!std::isfinite(n)) {
        runtime::logWarning("ALSettings",
                            "setting " + std::string(key) + " is not a number; using the default");
        return fallback;
    }
    return n;
}

}  // namespace hostbase
