#pragma once
// The run's registry of named assets from asset packs, loaded one after another in the order
// they are asked for. All static.
//
// An asset pack is data, never code: a JSON file "<name>.pack" whose "assets" list names its
// assets in order, each with the file that holds it, relative to the pack's folder:
//   { "assets": [ { "name": "smallHappy.png", "kind": "picture", "file": "promo/smallHappy.png" },
//                 { "name": "promo.xml", "kind": "data", "file": "promo/promo.xml" },
//                 { "name": "Titlepack", "kind": "font", "font": "Title", "family": "DejaVu Serif"
//                 }, null, ... ] }
// A null entry or a null name is skipped. A copy of the pack in application storage wins over
// the packaged one; the files a pack names must stay inside its folder (no absolute names, no
// ".."): a refused or unreadable file is logged and its asset left out.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runtime {
class Bitmap;
class BitmapData;
}  // namespace runtime

namespace engagement {

// A font asset: registers `family` (an installed font) under the font name `font`.
struct FontAsset {
    std::string font;
    std::string family;
};

// A new instance of an asset: a picture display object, the bytes of a data file, or a font.
using AssetInstance = std::variant<std::shared_ptr<runtime::Bitmap>, std::string, FontAsset>;

class AssetLibrary {
  public:
    static constexpr const char* PACK_EXTENSION = ".pack";

    // Queues the pack; reSuccess once its assets are registered, reFail (may be empty) when
    // the file cannot be loaded. Returns at once; loads finish on later turns of the loop.
    static void loadAssetPack(const std::string& filePath, std::function<void()> reSuccess,
                              std::function<void()> reFail = {});

    // A new instance of the asset, or nullopt when no asset has that name.
    static std::optional<AssetInstance> getInstance(std::string_view name);
    // Never anything: packs carry pictures as display objects, not as bitmap data.
    static std::shared_ptr<runtime::BitmapData> getBitmapData(std::string_view name);
    static const std::vector<std::string>& getAssetList();

    // Conveniences over getInstance: a new picture (null unless the asset is one), and a
    // data file's UTF-8 text with a leading byte-order mark skipped (nullopt unless data).
    static std::shared_ptr<runtime::Bitmap> getPicture(std::string_view name);
    static std::optional<std::string> getText(std::string_view name);

    static bool loadingNow();
    static void resetForTests();  // empty registry and queue
};

}  // namespace engagement
