// A scene layout table: parsed and built into a screen over a small art library, drawn, and
// torn down.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/BaseScene.h"
#include "engine/core/SceneTable.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/render/Snapshot.h"

namespace {

// One symbol of each kind: a graphic, a clip with two labelled frames, and a button. Play's up
// state refers to Backdrop by name while its over state is drawn in place, so both ways of giving
// a state are used.
constexpr std::string_view kArt = R"({"symbols": {
  "Backdrop": {"kind": "graphic", "width": 40, "height": 30,
    "draw": [{"op": "rect", "x": 0, "y": 0, "w": 40, "h": 30, "fill": "#336699"}]},
  "Switch": {"kind": "clip", "frames": [
    {"label": "off", "draw": [{"op": "circle", "x": 5, "y": 5, "r": 4, "fill": "#ff0000"}]},
    {"label": "on", "draw": [{"op": "circle", "x": 5, "y": 5, "r": 4, "fill": "#00ff00"}]}]},
  "Play": {"kind": "button", "up": "Backdrop",
    "over": {"draw": [{"op": "rect", "x": 0, "y": 0, "w": 20, "h": 10, "fill": "#ffaa00"}]}}
}})";

// Builds entries of unknown codes as plain symbols, as the game screens do for items.
class FuzzScene : public engine::BaseScene {
  public:
    explicit FuzzScene(std::shared_ptr<const runtime::SymbolLibrary> library)
        : BaseScene(std::move(library)) {}
    // The loop walks _xmlA, so it follows setTable. Each entry is first read on its own with the
    // result dropped, then createScene builds the parts.
    void build(std::string_view xml) {
        setTable(xml);
        for (const pugi::xml_node& asset : engine::assetNodes(_xmlA))
            (void)engine::readAssetEntry(asset);
        createScene();
    }
    // Compares object identity, not content: part() must return the very object stored under the
    // name. An empty dictionary passes.
    bool holdsEveryPart() const {
        for (const auto& [name, object] : _graphDic)
            if (part(name) != object) return false;
        return true;
    }

  protected:
    // Builds only entries whose type is "it"; others return before anything is added to the
    // dictionary. The string_view makes this a comparison of characters and not of pointers.
    void unknownType() override {
        if (ob.attribute("type").as_string() != std::string_view("it")) return;
        it = c.create();
        it->setName(c.name());
        // holdsEveryPart later looks the object up under this name; a repeated name replaces the
        // earlier entry.
        _graphDic[c.name()] = it;
    }
};

// Set once at start and then shared, read-only, by the scene of each input.
std::shared_ptr<const runtime::SymbolLibrary> library;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    library = runtime::SymbolLibrary::fromJson(kArt, {});
    return 0;
}

// There is no early return for a malformed table: whatever build makes of the text must also
// survive being measured, drawn and destroyed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto scene = std::make_shared<FuzzScene>(library);
    scene->build(fuzz::text(data, size));
    fuzz::check(scene->holdsEveryPart(), "a built part is not found by its name");
    (void)scene->getBounds(scene.get());
    (void)runtime::snapshot(*scene, 16, 16);
    // The shared pointer still owns the scene after destroy, so its child count can be asked for
    // below.
    scene->destroy();
    fuzz::check(scene->numChildren() == 0, "a destroyed screen keeps children");
    return 0;
}
