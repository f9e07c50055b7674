// The Ossenby module.
#include "runtime/module/ModuleEntry.h"
#include "HO/Catalogue.h"
#include "Main.h"
#include "Variant.h"
#include "engine/GameModule.h"
#include "generated/TestLevelTable.h"

// C linkage keeps the name unmangled, so a loader can find it by name. The game root is passed as
// a factory, not as a finished object.
extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    return engine::startGameModule(ctx, {ossenby::gameVariant(), "games/ossenby/art",
                                         [] { return std::make_shared<ossenby::Main>(); },
                                         ossenby::kTestLevelTable, &ossenby::HO::sceneCatalogue()});
}
