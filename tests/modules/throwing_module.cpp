// A module whose init throws, and a class method that throws when called.
#include <stdexcept>

#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"
#include "runtime/module/ModuleGuard.h"

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    if (ctx.classSpace()->findClass("test.ThrowLater")) {
        auto cls = ctx.classSpace()->defineClass("test.Thrower");
        cls->defineStaticMethod("fail", [](const runtime::ValueList&) -> runtime::Value {
            throw runtime::ModuleError("thrown later", 1009, "at Thrower.fail()");
        });
        return 0;
    }
    throw std::runtime_error("boom in init");
}
