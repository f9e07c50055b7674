// The pack launcher module.
#include "runtime/module/ModuleEntry.h"

#include <memory>

#include "bridge/BridgeRegistration.h"
#include "launcher/MainApp.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/module/Module.h"

constexpr const char* kArtManifest = "launcher/art/manifest.json";

// The bridge class is registered first, and a failure returns 1 before any art or root is set. The
// art library is registered before MainApp is made, as MenuScene later looks up its intro clip
// through the current library.
extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    if (!bridge::registerQVGameAPI(ctx)) {
        runtime::logError("launcher", "the bridge class cannot be registered");
        return 1;
    }
    runtime::SymbolLibrary::registerLibrary(ctx.owner(),
                                            runtime::SymbolLibrary::fromPackage(kArtManifest));
    ctx.setFrameRate(30);
    ctx.setStageSize(1024, 600);
    ctx.setRoot(std::make_shared<launcher::MainApp>());
    return 0;
}
