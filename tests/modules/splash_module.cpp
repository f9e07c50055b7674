// A module in a ".dat" file that only declares its size and frame rate.
#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    ctx.setFrameRate(12);
    ctx.setStageSize(400, 300);
    auto root = std::make_shared<runtime::Sprite>();
    root->setName("splash");
    ctx.setRoot(root);
    return 0;
}
