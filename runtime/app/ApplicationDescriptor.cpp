/*
 * Finds the descriptor file, reads it whole and turns it into plain strings. locate yields a path
 * for load, and load passes the file's text on to parse, the one place where XML is read. Absent
 * elements become empty strings, while an unreadable file, malformed XML or a wrong root gives
 * nullopt and a log line. The parsed tree lives only inside parse, as each value is copied out of
 * it.
 */
#include "runtime/app/ApplicationDescriptor.h"

#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <iterator>

#include "runtime/core/Log.h"

namespace runtime {
namespace {

// Gives the part after the last colon, so xml:lang becomes lang, and a name without a colon whole.
// The view points into the given name and must not outlive the document.
std::string_view localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// Gives the first direct child element of that local name, or a null node. A null node has no
// children, so a lookup under a missing initialWindow also ends in a null node, which textOf makes
// an empty string.
pugi::xml_node child(pugi::xml_node node, std::string_view name) {
    for (auto c : node.children()) {
        if (c.type() == pugi::node_element && localName(c.name()) == name) return c;
    }
    return {};
}

std::string textOf(pugi::xml_node node) {
    return node ? std::string(node.text().get()) : std::string();
}

std::string langOf(pugi::xml_node node) {
    for (auto a : node.attributes()) {
        if (localName(a.name()) == "lang") return a.value();
    }
    return {};
}

}  // namespace

std::optional<ApplicationDescriptor> ApplicationDescriptor::parse(std::string_view xml) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        logError("Descriptor", std::string("malformed application descriptor: ") +
                                   result.description() + " at offset " +
                                   std::to_string(result.offset));
        return std::nullopt;
    }
    const auto root = doc.document_element();
    if (!root || localName(root.name()) != "application") {
        logError("Descriptor", "the application descriptor has no <application> root");
        return std::nullopt;
    }
    ApplicationDescriptor d;
    d.xml = std::string(xml);
    d.id = textOf(child(root, "id"));
    d.versionNumber = textOf(child(root, "versionNumber"));
    d.name = textOf(child(root, "name"));
    d.filename = textOf(child(root, "filename"));
    const auto window = child(root, "initialWindow");
    d.renderMode = textOf(child(window, "renderMode"));
    d.aspectRatio = textOf(child(window, "aspectRatio"));
    for (auto t : child(root, "description").children()) {
        if (t.type() == pugi::node_element && localName(t.name()) == "text") {
            d.descriptionTexts.push_back({langOf(t), t.text().get()});
        }
    }
    return d;
}

std::optional<ApplicationDescriptor> ApplicationDescriptor::load(
    const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("Descriptor", "cannot read the application descriptor " + file.string());
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return parse(text);
}

std::filesystem::path ApplicationDescriptor::locate(int argc, const char* const* argv) {
    const std::string_view option = kCommandLineOption;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The option as the last argument has no file after it and is passed over.
        if (arg == option && i + 1 < argc) return argv[i + 1];
        // For --descriptor=a.xml the equals sign stands at index 12, the option's length, and the
        // path starts at 13; a longer word such as --descriptors does not match.
        if (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
            arg[option.size()] == '=') {
            return std::string(arg.substr(option.size() + 1));
        }
    }
    std::error_code ec;
    // On Linux this link names the running binary. When it cannot be read, the current folder is
    // used and the lookup by executable name is left out.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto folder = ec ? std::filesystem::current_path() : exe.parent_path();
    if (!ec) {
        const auto beside = folder / (exe.filename().string() + "-app.xml");
        if (std::filesystem::exists(beside, ec)) return beside;
    }
    // Returned without a check that it exists; load reports a missing file.
    return folder / "application.xml";
}

std::optional<std::string> ApplicationDescriptor::descriptionText(std::string_view lang) const {
    for (const auto& t : descriptionTexts) {
        if (t.lang == lang) return t.text;
    }
    return std::nullopt;
}

}  // namespace runtime
