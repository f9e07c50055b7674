// A module that puts objects of its own class on the stage beside its root: one directly on
// the stage, one inside a host container named "holder".
#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"

namespace {
class Badge : public runtime::Sprite {
  public:
    Badge() { setName("badge"); }
    ~Badge() override { setName("gone"); }  // code of this module: must run before unload
};
}  // namespace

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    const auto stage = runtime::Stage::current();
    if (!stage) return 2;
    stage->addChild(std::make_shared<Badge>());
    const auto holder = stage->getChildByName("holder");
    if (auto* container = dynamic_cast<runtime::DisplayObjectContainer*>(holder.get()))
        container->addChild(std::make_shared<Badge>());
    ctx.setRoot(std::make_shared<runtime::Sprite>());
    return 0;
}
