// A module that leaves a listener on a host object, a repeating timer and a frame handler,
// all of which report to the host's class "test.Host".
#include "runtime/events/EventDispatcher.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"
#include "runtime/time/Loop.h"

namespace {
std::shared_ptr<runtime::ClassInfo> host;

void tick(const char* what) {
    if (host) host->callStatic("tick", {runtime::Value(what)});
}

void scheduleTimer() {
    runtime::Loop::current().callLater(10, [] {
        tick("timer");
        scheduleTimer();
    });
}
}  // namespace

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    host = ctx.classSpace()->findClass("test.Host");
    if (!host) return 2;
    const auto target = host->getStatic("target").as<runtime::EventDispatcher>();
    if (!target) return 3;
    target->addEventListener("ping", [](runtime::Event&) { tick("ping"); });
    scheduleTimer();
    runtime::Loop::current().addFrameHandler([] { tick("frame"); });
    return 0;
}
