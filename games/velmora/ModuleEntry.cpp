// The Velmora module.
#include "Main.h"
#include "engine/GameModule.h"
#include "runtime/module/ModuleEntry.h"

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    return engine::startGameModule(ctx, {engine::GameVariant::A, "games/velmora/art",
                                         [] { return std::make_shared<velmora::Main>(); }});
}
