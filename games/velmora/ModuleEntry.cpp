// The Velmora module.
#include "runtime/module/ModuleEntry.h"
#include "HO/Catalogue.h"
#include "Main.h"
#include "Variant.h"
#include "engine/GameModule.h"
#include "generated/TestLevelTable.h"

// C linkage keeps the name unmangled, so it can be looked up as plain qv_module_init. The lambda
// makes a new root on each call, while the catalogue goes in as a pointer, which stays valid
// because it is a function's static.
extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    return engine::startGameModule(ctx, {velmora::gameVariant(), "games/velmora/art",
                                         [] { return std::make_shared<velmora::Main>(); },
                                         velmora::kTestLevelTable, &velmora::HO::sceneCatalogue()});
}
