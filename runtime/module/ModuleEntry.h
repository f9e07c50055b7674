#pragma once
// The one C entry point of a module. A module is a shared library built in this tree; the
// loader opens it and calls this function once, inside the module's OwnerScope. The module
// registers its classes in ctx.classSpace(), declares its frame rate and stage size and
// sets its root display object. Returning non-zero (or throwing) fails the load.
//
//   extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
//       ctx.setFrameRate(30);
//       ctx.setStageSize(1024, 600);
//       ctx.setRoot(std::make_shared<MyRoot>());
//       return 0;
//   }
namespace runtime {
class ModuleContext;
inline constexpr const char* kModuleEntryName = "qv_module_init";
using ModuleEntry = int (*)(ModuleContext&);
}  // namespace runtime

extern "C" __attribute__((visibility("default"))) int qv_module_init(runtime::ModuleContext& ctx);
