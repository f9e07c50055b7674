// A game-like module: it never creates the bridge and never declares itself ready; it adds
// its pause and resume listeners and sends requests through the launcher's instance.
#include <memory>

#include "bridge/BridgeRegistration.h"
#include "bridge/QVGameAPIStatics.h"
#include "bridge/QVGameEvent.h"
#include "modules/GameRequests.h"
#include "modules/ModuleRecorder.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"

namespace {

using runtime::Value;
using runtime::ValueList;

struct GameState {
    bridgetest::ModuleRecorder recorder;
};

}  // namespace

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    if (!bridge::registerQVGameAPI(ctx)) return 1;
    auto state = std::make_shared<GameState>();
    auto cls = ctx.classSpace()->defineClass("test.bridge.Game");
    if (!cls) return 1;
    cls->defineStatic("events", [state] { return state->recorder.eventList(); });
    cls->defineStatic("errors", [state] { return state->recorder.errorList(); });
    cls->defineStatic("instance", [] { return bridgetest::instanceAddress(); });
    cls->defineStaticMethod("request", [](const ValueList& args) {
        const Value rest = args.size() > 1 ? args[1] : Value::list();
        return bridgetest::makeRequest(args.at(0).toString(),
                                       rest.asList() ? *rest.asList() : ValueList{});
    });
    try {
        auto& rec = state->recorder;
        bridge::statics::addEventListener(bridge::QVGameEvent::GAME_PAUSING, rec.listener());
        bridge::statics::addEventListener(bridge::QVGameEvent::GAME_RESUMED, rec.listener());
    } catch (const std::exception& e) {
        state->recorder.errors.push_back(e.what());  // run without the launcher
    }
    ctx.setFrameRate(24);
    return 0;
}
