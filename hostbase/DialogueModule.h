#pragma once
// A host dialogue module (the newsletter opt-in, the reward dialogs): a data bundle, never
// code. One JSON file, named as the dialogue with DialogueModule::kExtension after it:
//
//   { "stage": [1024, 600],                      the design size it is drawn for
//     "symbols": { ... },                        its art, in the art manifest's form
//     "root": { "name": "...", "children": [     the display tree: each node a container
//        { "name": "panel", "x": 0, "y": 0, "symbol": "art_panel", "children": [...] } ] } }
//
// A node's "symbol" is drawn first in its container, then its text field when it has
// "text": {"w", "h", "font", "size", "color", "bold", "align", "words"}, then its children. The
// host finds the parts it needs by their names. A copy in application storage wins over the
// packaged file (FileStorage::getFilePath) and is read as data the same way.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/display/Sprite.h"

namespace runtime {
class SymbolLibrary;
}

namespace hostbase {

class DialogueModule {
  public:
    static constexpr const char* kExtension = ".json";
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxNodes = 500;

    // The tree of a bundle's text; nullopt with `error` set when it is not one.
    static std::optional<DialogueModule> fromText(std::string_view text, std::string& error);
    // The bundle's text from application storage or the package; nullopt when neither has it.
    static std::optional<std::string> readFile(std::string_view fileName);

    // Reads the named dialogue (extension added) on a later turn of the loop and hands over
    // the module, or nullopt with the reason. Cancelled when the returned token is dropped.
    using Done = std::function<void(std::optional<DialogueModule>, const std::string& error)>;
    [[nodiscard]] static std::shared_ptr<void> load(std::string name, Done done);

    const std::shared_ptr<runtime::Sprite>& root() const { return root_; }
    double designWidth() const { return width_; }
    double designHeight() const { return height_; }

  private:
    std::shared_ptr<runtime::Sprite> root_;
    std::shared_ptr<runtime::SymbolLibrary> library_;  // keeps the art the tree draws
    double width_ = 0;
    double height_ = 0;
};

}  // namespace hostbase
