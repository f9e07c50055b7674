// A module whose bridge class has the bridge's full name but no container-ready handshake.
#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    auto cls = ctx.classSpace()->defineClass("com.quillvane.qvgameapi.QVGameAPI");
    if (!cls) return 1;
    cls->defineStaticValue("platform", "");
    ctx.setRoot(std::make_shared<runtime::Sprite>());
    return 0;
}
