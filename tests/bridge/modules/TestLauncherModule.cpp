// A launcher-like module: it creates the bridge with the pack's game id, listens, declares
// itself ready and loads a game module into a class space under its own.
#include <memory>
#include <string>

#include "bridge/BridgeRegistration.h"
#include "bridge/QVGameAPI.h"
#include "bridge/QVGameAPIStatics.h"
#include "bridge/QVGameEvent.h"
#include "modules/ModuleRecorder.h"
#include "runtime/module/Loader.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"

namespace {

using bridge::QVGameEvent;
using runtime::Value;
using runtime::ValueList;

// Everything the launcher keeps lives as long as its test class (dropped at unload).
struct LauncherState {
    bridgetest::ModuleRecorder recorder;
    // Empty until loadGame runs. A second loadGame puts a new loader in its place, and unloadGame
    // stops the content but keeps the loader here.
    std::shared_ptr<runtime::Loader> gameLoader;
    std::shared_ptr<runtime::ClassSpace> space;
};

// Reaches into the loaded game's own class space to find its test class. args[0] names the member
// and args[1], if given, is the list of arguments to pass on. Without a loader, a class space or
// the class, the result is an empty value, not an error.
Value callGame(LauncherState& s, const ValueList& args) {
    if (!s.gameLoader) return Value();
    const auto space = s.gameLoader->contentLoaderInfo()->classSpace();
    const auto game = space ? space->findClass("test.bridge.Game") : nullptr;
    if (!game) return Value();
    const std::string name = args.at(0).toString();
    // Fields are tried first; only a name with no static field is called as a method.
    if (game->hasStaticField(name)) return game->getStatic(name);
    const Value rest = args.size() > 1 ? args[1] : Value::list();
    return game->callStatic(name, rest.asList() ? *rest.asList() : ValueList{});
}

// Each lambda that needs the state captures the shared pointer, which is what keeps it alive after
// qv_module_init returns. The game module defines an "instance" entry too, so a test can compare
// the two addresses.
void defineTestClass(const std::shared_ptr<LauncherState>& s) {
    auto cls = s->space->defineClass("test.bridge.Launcher");
    cls->defineStatic("events", [s] { return s->recorder.eventList(); });
    cls->defineStatic("instance", [] { return bridgetest::instanceAddress(); });
    cls->defineStatic("listenerCount",
                      [] { return Value(bridge::statics::getInstance()->activeListenerCount()); });
    cls->defineStaticMethod("loadGame", [s](const ValueList& args) {
        s->gameLoader = std::make_shared<runtime::Loader>();
        s->gameLoader->load(args.at(0).toString(),
                            runtime::LoaderContext{runtime::ClassSpaceMode::Child, s->space});
        return Value();
    });
    cls->defineStaticMethod("unloadGame", [s](const ValueList&) {
        if (s->gameLoader) s->gameLoader->unloadAndStop();
        return Value();
    });
    cls->defineStaticMethod("game", [s](const ValueList& args) { return callGame(*s, args); });
}

}  // namespace

extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    if (!bridge::registerQVGameAPI(ctx)) return 1;
    auto state = std::make_shared<LauncherState>();
    state->space = ctx.classSpace();
    defineTestClass(state);

    // The bridge is created before the listeners are added, since they attach through its
    // instance.
    bridge::statics::create(nullptr, "com.quillvane.corvale");
    auto& rec = state->recorder;
    // The listeners go on before gameReady, so the events that call brings about find them in
    // place.
    bridge::statics::addEventListener(QVGameEvent::CONTAINER_READY, rec.listener());
    bridge::statics::addEventListener(QVGameEvent::GAME_PAUSING,
                                      rec.listener([] { bridge::statics::log("pause"); }));
    bridge::statics::addEventListener(QVGameEvent::GAME_RESUMED,
                                      rec.listener([] { bridge::statics::log("resume"); }));
    bridge::statics::addEventListener(QVGameEvent::GAME_QUITTING, rec.listener());
    bridge::statics::gameReady();
    ctx.setFrameRate(30);
    ctx.setStageSize(1024, 600);
    return 0;
}
