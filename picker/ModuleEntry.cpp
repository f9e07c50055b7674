// The multi-game picker module.
#include "runtime/module/ModuleEntry.h"

#include <memory>
#include <string>

#include "picker/PickerApp.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/module/Module.h"
#include "runtime/storage/AppStorage.h"

namespace {

constexpr const char* kArtManifest = "picker/art/manifest.json";

std::shared_ptr<runtime::SymbolLibrary> pickerArt() {
    if (const auto path = runtime::PackageFiles::pathOf(kArtManifest))
        return runtime::SymbolLibrary::fromManifest(*path);
    runtime::logError("picker", std::string("no packaged art manifest ") + kArtManifest);
    return std::make_shared<runtime::SymbolLibrary>();
}

}  // namespace

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    const auto art = pickerArt();
    runtime::SymbolLibrary::registerLibrary(ctx.owner(), art);
    ctx.setFrameRate(30);
    ctx.setStageSize(1024, 600);
    ctx.setRoot(std::make_shared<picker::PickerApp>(*art));
    return 0;
}
