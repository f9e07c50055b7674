#pragma once
// A module's library symbols, read from its art manifest (JSON).
//
// Manifest form (art/manifest.json beside the module's PNG and sound files):
//   { "symbols": { "<name>": { "kind": "graphic" | "clip" | "button" | "bitmap" | "sound" | "item",
//                              "width": w, "height": h, "registration": [rx, ry], ... } } }
// graphic: "draw": [commands]       (see SymbolRecipe.h for the drawing commands)
//          "raster": k              drawn once into a picture of k pixels per unit (needs width
//                                   and height), shared by every instance: for large, busy art
// clip:    "frames": [{ "label": "idle", "draw": [...] } | { "symbol": "Other" }, ...]
//          a frame with "stop": true stops the clip when it plays onto that frame
// button:  "up" / "over" / "down" / "hit": a recipe ({ "draw": [...] }) or a symbol name
// bitmap:  "file": "picture.png", "smoothing": true
// sound:   "file": "sound.wav"
// item:    "emoji": "🔑", "size": 64   (a glyph of the colour emoji font in a bitmap)
//          "tint": "#rrggbb", "tintAmount": 0..1   the glyph's colours mixed towards the tint
//                                   (alpha kept), baked into the picture
// A PNG named "<name>.png" in the art folder replaces the recipe of a graphic, item or bitmap.
// A manifest nested deeper than 512 is refused whole. Building a symbol stops (with a logged
// error and a placeholder) where a symbol names itself, directly or through others, where
// symbols nest more than 16 deep, and when one symbol would build more than 10000 objects.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Owner.h"

namespace runtime {

class DisplayObject;
class BitmapData;
class PictureJob;
class Sound;
class SoundManager;

enum class SymbolKind { Graphic, Clip, Button, Bitmap, Sound, Item };

struct SymbolInfo {
    std::string name;
    SymbolKind kind = SymbolKind::Graphic;
    double width = 0;  // 0: the recipe's own size
    double height = 0;
    double regX = 0;  // registration point: the symbol's origin, in its own pixels
    double regY = 0;
};

struct SymbolDefinition;  // parsed manifest entry (SymbolRecipe.h)

class SymbolLibrary {
  public:
    // Never null: a missing or malformed manifest logs an error and gives an empty library.
    static std::shared_ptr<SymbolLibrary> fromManifest(const std::filesystem::path& manifestPath);
    static std::shared_ptr<SymbolLibrary> fromJson(std::string_view json,
                                                   std::filesystem::path artFolder);
    // The manifest packaged at a path relative to the package root ("launcher/art/
    // manifest.json"). Never null: a missing one logs an error and gives an empty library.
    static std::shared_ptr<SymbolLibrary> fromPackage(std::string_view manifestName);

    SymbolLibrary();
    ~SymbolLibrary();
    SymbolLibrary(const SymbolLibrary&) = delete;
    SymbolLibrary& operator=(const SymbolLibrary&) = delete;

    bool hasSymbol(std::string_view name) const;
    const SymbolInfo* info(std::string_view name) const;  // null when missing
    std::vector<std::string> symbolNames() const;
    const std::filesystem::path& artFolder() const { return artFolder_; }

    // A new display object for the symbol. A missing name, or a symbol that cannot be built
    // (see above), logs an error and returns a magenta box with the name written in it (never
    // null).
    std::shared_ptr<DisplayObject> createSymbol(std::string_view name) const;
    // Pixels of a bitmap or item symbol (null with a logged error for other kinds).
    std::shared_ptr<BitmapData> createBitmapData(std::string_view name) const;

    // The sound of a sound symbol (null with a logged error for a missing name or kind).
    std::shared_ptr<Sound> sound(std::string_view name) const;
    // Adds every sound symbol under its name; returns how many were added.
    int registerSounds(SoundManager& sounds) const;

    // Libraries by module owner: a module registers its own; lookups fall back to the host's.
    static void registerLibrary(OwnerId owner, std::shared_ptr<SymbolLibrary> library);
    static void unregisterLibrary(OwnerId owner);
    static std::shared_ptr<SymbolLibrary> forOwner(OwnerId owner);  // null when none
    // currentOwner()'s, else the host's, else an empty library (never null).
    static std::shared_ptr<SymbolLibrary> current();

    // Most display objects one symbol may build, the symbols it names included.
    static constexpr std::size_t kMaxObjects = 10000;

    // While a guard lives, the large rasterised pictures of new symbols are drawn on other
    // threads; the last guard to go finishes them. Nothing may read those pixels before: a
    // scene builds its parts under one, and shows them after.
    class DrawingAhead {
      public:
        DrawingAhead() = default;
        explicit DrawingAhead(const SymbolLibrary* library);
        ~DrawingAhead();
        DrawingAhead(DrawingAhead&& other) noexcept;
        DrawingAhead& operator=(DrawingAhead&&) = delete;
        DrawingAhead(const DrawingAhead&) = delete;
        DrawingAhead& operator=(const DrawingAhead&) = delete;

      private:
        const SymbolLibrary* library_ = nullptr;
    };
    [[nodiscard]] DrawingAhead drawAhead() const { return DrawingAhead(this); }

  private:
    struct Build;  // one createSymbol call: the symbols on the way and the objects made
    std::shared_ptr<DisplayObject> create(std::string_view name, Build& build) const;
    std::shared_ptr<DisplayObject> createState(const SymbolDefinition& d, const char* state,
                                               Build& build) const;
    std::shared_ptr<BitmapData> picture(const SymbolDefinition& d) const;
    std::optional<std::filesystem::path> artFile(std::string_view file) const;
    std::optional<std::filesystem::path> overridePng(std::string_view name) const;

    void finishDrawing() const;

    std::filesystem::path artFolder_;
    mutable int drawingAhead_ = 0;  // guards alive
    mutable std::vector<std::unique_ptr<PictureJob>> jobs_;
    mutable std::map<std::string, std::shared_ptr<BitmapData>, std::less<>> pictures_;
    mutable std::map<std::string, std::weak_ptr<BitmapData>, std::less<>> rasters_;
    mutable std::map<std::string, std::shared_ptr<Sound>, std::less<>> sounds_;
    std::map<std::string, std::shared_ptr<const SymbolDefinition>, std::less<>> symbols_;
};

}  // namespace runtime
