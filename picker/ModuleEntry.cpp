// The multi-game picker module.
#include "runtime/module/ModuleEntry.h"

#include <memory>

#include "picker/PickerApp.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/module/Module.h"

constexpr const char* kArtManifest = "picker/art/manifest.json";

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    // One library serves twice: it is registered under the module's owner, and PickerApp's
    // constructor builds its pages from it by reference.
    const auto art = runtime::SymbolLibrary::fromPackage(kArtManifest);
    runtime::SymbolLibrary::registerLibrary(ctx.owner(), art);
    ctx.setFrameRate(30);
    ctx.setStageSize(1024, 600);
    ctx.setRoot(std::make_shared<picker::PickerApp>(*art));
    return 0;
}
