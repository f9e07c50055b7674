// The Velmora module.
#include "runtime/module/ModuleEntry.h"
#include "HO/Catalogue.h"
#include "Main.h"
#include "engine/GameModule.h"
#include "generated/TestLevelTable.h"

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    return engine::startGameModule(ctx, {engine::GameVariant::A, "games/velmora/art",
                                         [] { return std::make_shared<velmora::Main>(); },
                                         velmora::kTestLevelTable, &velmora::HO::sceneCatalogue()});
}
