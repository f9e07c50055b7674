// A module with one class whose statics live in the library itself.
#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"

namespace {
// Defines a class whose statics show where state is kept: "count" and "increment" both work on
// this variable, so a value the host writes is the one the next increment adds to, while "label"
// is handed to the class itself.
int count = 0;  // a library static: fresh on every load
}

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    auto cls = ctx.classSpace()->defineClass("com.test.Counter");
    if (!cls) return 1;
    cls->defineStatic(
        "count", [] { return runtime::Value(count); },
        [](const runtime::Value& v) { count = v.toInt(); });
    // The name is copied into the getter, which therefore does not need ctx after init returns.
    cls->defineStatic("fileName", [name = ctx.fileName()] { return runtime::Value(name); });
    cls->defineStaticValue("label", "initial");
    // Without an argument it adds 1: from 0, increment() gives 1 and increment(5) then gives 6.
    cls->defineStaticMethod("increment", [](const runtime::ValueList& args) {
        count += args.empty() ? 1 : args[0].toInt();
        return runtime::Value(count);
    });
    // The owner is looked up during the call, not at init.
    cls->defineStaticMethod(
        "owner", [](const runtime::ValueList&) { return runtime::Value(runtime::currentOwner()); });
    ctx.setFrameRate(30);
    ctx.setStageSize(1024, 600);
    auto root = std::make_shared<runtime::Sprite>();
    root->setName("countersRoot");
    ctx.setRoot(root);
    return 0;
}
