/*
 * Turns a JSON bundle into a tree of sprites and text fields. load defers the work to a later loop
 * turn, where readFile picks the storage copy or the packaged one and fromText parses it, builds
 * the symbol library and walks the nodes through TreeBuild. A structural error anywhere in the
 * tree rejects the whole module, and its reason travels back to the callback. The finished module
 * holds both the tree and the library its art came from.
 */
#include "hostbase/DialogueModule.h"

#include <fstream>
#include <iterator>

#include "hostbase/FileStorage.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/art/SymbolRecipe.h"
#include "runtime/core/Json.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"

namespace hostbase {

namespace {

using nlohmann::json;

// A missing key and a value of another type both give the fallback, so a wrongly typed position or
// size does not reject the bundle.
double number(const json& node, const char* key, double fallback = 0) {
    const auto it = node.find(key);
    return it != node.end() && it->is_number() ? it->get<double>() : fallback;
}

// State of one walk over the tree: the node count and the first error are shared by all levels of
// the recursion. The library is only referenced and must outlive the walk.
struct TreeBuild {
    const runtime::SymbolLibrary& library;
    int nodes = 0;
    std::string error;

    // Builds one node and, by recursion, everything below it; null means the walk failed and error
    // says why. Symbol, text and children are added in that order, which sets how they stack.
    std::shared_ptr<runtime::Sprite> node(const json& n, int depth) {
        if (!n.is_object()) return fail("a node is not an object");
        // The root has depth 0, so with a limit of 16 a node at depth 16 passes and one at 17
        // fails. This bounds the recursion.
        if (depth > DialogueModule::kMaxDepth) return fail("nodes nest too deep");
        // Counted across the whole tree, root included: node 500 is built, node 501 ends the walk.
        if (++nodes > DialogueModule::kMaxNodes) return fail("too many nodes");
        auto sprite = std::make_shared<runtime::Sprite>();
        if (const auto it = n.find("name"); it != n.end() && it->is_string())
            sprite->setName(it->get<std::string>());
        sprite->setPosition(number(n, "x"), number(n, "y"));
        if (const auto it = n.find("symbol"); it != n.end()) {
            if (!it->is_string()) return fail("a node's symbol is not a text");
            sprite->addChild(library.createSymbol(it->get<std::string>()));
        }
        if (const auto it = n.find("text"); it != n.end()) {
            if (!it->is_object()) return fail("a node's text is not an object");
            sprite->addChild(textField(*it));
        }
        if (const auto it = n.find("children"); it != n.end()) {
            if (!it->is_array()) return fail("a node's children are not a list");
            for (const auto& child : *it) {
                auto built = node(child, depth + 1);
                // The failing child has already recorded its reason, so only the null is passed
                // up.
                if (!built) return nullptr;
                sprite->addChild(built);
            }
        }
        return sprite;
    }
    // A field w x h at the node's origin; the host writes its words.
    static std::shared_ptr<runtime::TextField> textField(const json& t) {
        auto field = std::make_shared<runtime::TextField>();
        // Falls back in the same way as number: a missing or non-text value gives the default.
        const auto str = [&t](const char* key, const char* fallback) {
            const auto it = t.find(key);
            return it != t.end() && it->is_string() ? it->get<std::string>() : fallback;
        };
        runtime::TextFormat format(str("font", "Arial"), number(t, "size", 16),
                                   runtime::parseColor(t.value("color", json()), 0xffffff),
                                   t.value("bold", false), false, str("align", "center"));
        field->setDefaultTextFormat(format);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setSelectable(false);
        field->setMouseEnabled(false);
        field->setWidth(number(t, "w", 100));
        field->setHeight(number(t, "h", 24));
        field->setText(str("words", ""));
        return field;
    }
    std::shared_ptr<runtime::Sprite> fail(std::string why) {
        // Keeps the first reason; a later call cannot overwrite it.
        if (error.empty()) error = std::move(why);
        return nullptr;
    }
};

}  // namespace

std::optional<DialogueModule> DialogueModule::fromText(std::string_view text, std::string& error) {
    const auto doc = runtime::parseJsonDocument(text, &error);
    if (!doc) return std::nullopt;
    if (!doc->is_object() || !doc->contains("root")) {
        error = "no root";
        return std::nullopt;
    }
    // Art by file would be read from wherever the bundle lies: a bundle draws its own.
    if (const auto it = doc->find("symbols"); it != doc->end() && it->is_object()) {
        // Checked before the library is built, so a refused bundle creates no art at all.
        for (const auto& [name, entry] : it->items()) {
            if (entry.is_object() && entry.contains("file")) {
                error = "symbol " + name + " names a file; a dialogue module draws its art";
                return std::nullopt;
            }
        }
    }
    DialogueModule module;
    // Only the symbols section goes to the library; a bundle without one gets an empty set, so a
    // dialogue of plain text still loads.
    const auto symbols = doc->contains("symbols") ? json{{"symbols", (*doc)["symbols"]}}
                                                  : json{{"symbols", json::object()}};
    module.library_ = runtime::SymbolLibrary::fromJson(symbols.dump(), {});
    TreeBuild build{*module.library_, 0, {}};
    module.root_ = build.node((*doc)["root"], 0);
    if (!module.root_) {
        error = build.error;
        return std::nullopt;
    }
    // The stage size is optional: unless it is a list of exactly two numbers, both design sizes
    // stay 0 and the module still loads.
    if (const auto it = doc->find("stage"); it != doc->end() && it->is_array() && it->size() == 2 &&
                                            (*it)[0].is_number() && (*it)[1].is_number()) {
        module.width_ = (*it)[0].get<double>();
        module.height_ = (*it)[1].get<double>();
    }
    return module;
}

std::optional<std::string> DialogueModule::readFile(std::string_view fileName) {
    // The storage copy wins (getFilePath names it when there is one), read as data.
    if (FileStorage::getFilePath(fileName) != fileName) {
        if (const auto path = FileStorage::storagePath(fileName)) {
            std::ifstream in(*path, std::ios::binary);
            if (in) return std::string{std::istreambuf_iterator<char>(in), {}};
        }
    }
    return runtime::PackageFiles::read(fileName);
}

// done runs on a later turn, even for a missing file, so the caller can store the token first.
// Once the token is dropped, done is not called.
std::shared_ptr<void> DialogueModule::load(std::string name, Done done) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> alive = token;
    runtime::Loop::current().post([alive, name = std::move(name), done = std::move(done)] {
        if (alive.expired()) return;
        const std::string file = name + kExtension;
        const auto text = readFile(file);
        if (!text) return done(std::nullopt, "no module " + file);
        std::string error;
        auto module = fromText(*text, error);
        // A moved-from optional still reports that it holds a value, so the test on module is
        // right whichever argument is evaluated first.
        done(std::move(module), module ? std::string() : file + ": " + error);
    });
    return token;
}

}  // namespace hostbase
