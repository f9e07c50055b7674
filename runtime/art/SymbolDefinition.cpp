/*
 * Checks one symbol's JSON entry and turns it into a SymbolDefinition. The types of the common
 * fields are checked first, then whatever the entry's kind requires, and only then are size and
 * registration worked out. The first failed check leaves its message in error and no definition is
 * returned. References to other symbols and files are not followed here.
 */
#include <map>

#include "runtime/art/SymbolRecipe.h"

namespace runtime {
namespace {

using nlohmann::json;

const std::map<std::string, SymbolKind, std::less<>> kKinds = {
    {"graphic", SymbolKind::Graphic}, {"clip", SymbolKind::Clip},   {"button", SymbolKind::Button},
    {"bitmap", SymbolKind::Bitmap},   {"sound", SymbolKind::Sound}, {"item", SymbolKind::Item},
};

// A button state: a symbol name or a recipe.
bool checkState(const json& s, const char* which, std::string& error) {
    // Any name passes; one that is not in the library shows up when the button is built.
    if (s.is_string()) return true;
    if (s.is_object() && s.contains("draw")) return checkRecipe(s["draw"], error);
    error = std::string("state \"") + which + "\" is neither a symbol name nor a recipe";
    return false;
}

// Requires a text that is not empty, without looking for the file on disk.
bool checkFile(const json& e, std::string& error) {
    const auto it = e.find("file");
    if (it == e.end() || !it->is_string() || it->get<std::string>().empty()) {
        error = "needs a \"file\"";
        return false;
    }
    return true;
}

// A colour: "#rrggbb" or a number.
bool checkColour(const json& e, const char* key, std::string& error) {
    const auto it = e.find(key);
    // An absent colour passes, and the content of a string is not examined here.
    if (it == e.end() || it->is_string() || it->is_number_unsigned() || it->is_number_integer())
        return true;
    error = std::string("has a \"") + key + "\" that is not a colour";
    return false;
}

// Optional fields that the factory reads with defaults must have their type when present.
bool checkFieldTypes(const json& e, std::string& error) {
    // Returns true when the field is present with another type. An explicit null counts as
    // present, so it is wrong too.
    const auto wrong = [&](const char* key, bool (json::*is)() const noexcept, const char* want) {
        const auto it = e.find(key);
        if (it == e.end() || ((*it).*is)()) return false;
        error = std::string("has a \"") + key + "\" that is not " + want;
        return true;
    };
    // The chain stops at the first wrong field, so error describes that one.
    return !(
        wrong("kind", &json::is_string, "a text") || wrong("width", &json::is_number, "a number") ||
        wrong("height", &json::is_number, "a number") ||
        wrong("size", &json::is_number, "a number") || wrong("file", &json::is_string, "a text") ||
        wrong("emoji", &json::is_string, "a text") ||
        wrong("smoothing", &json::is_boolean, "true or false") ||
        wrong("play", &json::is_boolean, "true or false") ||
        wrong("tintAmount", &json::is_number, "a number") || !checkColour(e, "tint", error));
}

bool checkKind(SymbolKind kind, const json& e, std::string& error) {
    switch (kind) {
        case SymbolKind::Graphic:
            // A missing "draw" is checked as an empty recipe, matching the default the factory
            // uses.
            return checkRecipe(e.value("draw", json::array()), error);
        case SymbolKind::Clip: {
            const auto f = e.find("frames");
            if (f == e.end() || !f->is_array() || f->empty()) {
                error = "needs \"frames\": a list of at least one frame";
                return false;
            }
            for (const json& fr : *f) {
                // A frame may have both; the factory then adds the symbol before the drawing.
                if (!fr.is_object() || (!fr.contains("draw") && !fr.contains("symbol"))) {
                    error = "every frame needs \"draw\" or \"symbol\"";
                    return false;
                }
                if (fr.contains("draw") && !checkRecipe(fr["draw"], error)) return false;
            }
            return true;
        }
        case SymbolKind::Button: {
            // Only "up" is required, because the factory derives each other missing state from the
            // ones it has.
            if (!e.contains("up")) {
                error = "needs an \"up\" state";
                return false;
            }
            for (const char* s : {"up", "over", "down", "hit"})
                if (e.contains(s) && !checkState(e[s], s, error)) return false;
            return true;
        }
        case SymbolKind::Bitmap:
        case SymbolKind::Sound:
            return checkFile(e, error);
        case SymbolKind::Item: {
            const auto g = e.find("emoji");
            if (g == e.end() || !g->is_string() || g->get<std::string>().empty()) {
                error = "needs an \"emoji\" glyph";
                return false;
            }
            return true;
        }
    }
    // Every case above returns, so this serves only a value that has no case.
    return true;
}

}  // namespace

std::optional<SymbolDefinition> parseSymbol(const std::string& name, const json& e,
                                            std::string& error) {
    if (!e.is_object()) {
        error = "is not an object";
        return std::nullopt;
    }
    // Must come before the value() calls below: value() throws when a present field cannot be
    // converted to the type of its default.
    if (!checkFieldTypes(e, error)) return std::nullopt;
    const auto k = kKinds.find(e.value("kind", std::string("graphic")));
    if (k == kKinds.end()) {
        error = "has an unknown \"kind\"";
        return std::nullopt;
    }
    if (!checkKind(k->second, e, error)) return std::nullopt;
    SymbolDefinition d;
    d.info.name = name;
    d.info.kind = k->second;
    d.info.width = e.value("width", 0.0);
    d.info.height = e.value("height", 0.0);
    // An item without a positive width becomes a square, and a height given alone is overwritten:
    // height 30 with size 48 gives 48 x 48.
    if (k->second == SymbolKind::Item && d.info.width <= 0) {
        d.info.width = d.info.height = e.value("size", 64.0);
    }
    const auto reg = e.find("registration");
    if (reg != e.end()) {
        // Relies on the final size, so this must follow the item rule above: a default item of 64
        // x 64 gets registration (32, 32).
        if (reg->is_string() && reg->get<std::string>() == "center") {
            d.info.regX = d.info.width / 2;
            d.info.regY = d.info.height / 2;
        } else if (reg->is_array() && reg->size() == 2 && (*reg)[0].is_number() &&
                   (*reg)[1].is_number()) {
            d.info.regX = (*reg)[0].get<double>();
            d.info.regY = (*reg)[1].get<double>();
        } else {
            error = "has a bad \"registration\" (want [x, y] or \"center\")";
            return std::nullopt;
        }
    }
    // The whole entry is kept because the factory reads the kind's own fields, such as "draw" and
    // "frames", from it later.
    d.spec = e;
    return d;
}

}  // namespace runtime
