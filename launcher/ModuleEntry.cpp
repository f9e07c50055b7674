// The pack launcher module.
#include "runtime/module/ModuleEntry.h"

#include <memory>
#include <string>

#include "bridge/BridgeRegistration.h"
#include "launcher/MainApp.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/module/Module.h"
#include "runtime/storage/AppStorage.h"

namespace {

constexpr const char* kArtManifest = "launcher/art/manifest.json";

std::shared_ptr<runtime::SymbolLibrary> launcherArt() {
    if (const auto path = runtime::PackageFiles::pathOf(kArtManifest))
        return runtime::SymbolLibrary::fromManifest(*path);
    runtime::logError("launcher", std::string("no packaged art manifest ") + kArtManifest);
    return std::make_shared<runtime::SymbolLibrary>();
}

}  // namespace

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    if (!bridge::registerQVGameAPI(ctx)) {
        runtime::logError("launcher", "the bridge class cannot be registered");
        return 1;
    }
    runtime::SymbolLibrary::registerLibrary(ctx.owner(), launcherArt());
    ctx.setFrameRate(30);
    ctx.setStageSize(1024, 600);
    ctx.setRoot(std::make_shared<launcher::MainApp>());
    return 0;
}
