// Unload and stop ends what a module left running and revokes its listeners on host objects.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>

#include "ModuleTestSupport.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/module/ClassSpace.h"
#include "runtime/module/ModuleFiles.h"

using qvtest::LoadedModule;
using runtime::ClassSpace;
using runtime::ClassSpaceMode;
using runtime::LoaderContext;
using runtime::Value;

namespace {

// An Object, so that it fits in a Value and can be handed to the module, and a dispatcher, so that
// the module can add a listener to it.
struct HostTarget : runtime::Object, runtime::EventDispatcher {};

class Unload : public qvtest::ModuleTest {};

TEST_F(Unload, EndsTimersFrameHandlersAndListenersOfTheModule) {
    const auto hostSpace = ClassSpace::createChild(nullptr, "host");
    const auto target = std::make_shared<HostTarget>();
    std::map<std::string, int> ticks;
    auto host = hostSpace->defineClass("test.Host");
    // The getter holds a shared pointer to the target, so the target lives as long as this static
    // does.
    host->defineStatic(
        "target", [target] { return Value(std::static_pointer_cast<runtime::Object>(target)); });
    // The module reports through this method what ran, by name. The counts live in the test and
    // can still be read after the module is gone.
    host->defineStaticMethod("tick", [&ticks](const runtime::ValueList& a) {
        ++ticks[a.at(0).toString()];
        return Value();
    });

    LoadedModule m;
    // Child mode lets the module find test.Host through its parent space.
    m.load("qvTestListener.so", LoaderContext{ClassSpaceMode::Child, hostSpace});
    ASSERT_EQ(m.watch.completes, 1) << (m.watch.ioErrors.empty() ? "" : m.watch.ioErrors[0]);
    auto& loop = runtime::Loop::current();
    loop.advance(100);
    target->dispatchEvent(runtime::Event("ping"));
    // Lower bounds only: these show that the timer and the frame handler were running, without
    // fixing their exact rate.
    EXPECT_GT(ticks["timer"], 5);
    EXPECT_GT(ticks["frame"], 2);
    EXPECT_EQ(ticks["ping"], 1);
    EXPECT_TRUE(target->hasEventListener("ping"));

    m.unload();
    std::string error;
    // A copy of the counts after the unload. The ping and the 500 of clock time that follow must
    // leave it unchanged, whereas before the unload 100 was enough to move the timer and frame
    // counts.
    const auto before = ticks;
    EXPECT_FALSE(target->hasEventListener("ping"));
    target->dispatchEvent(runtime::Event("ping"));  // the module's code is gone: must not run
    loop.advance(500);
    EXPECT_EQ(ticks, before);
    EXPECT_TRUE(hostSpace->hasClass("test.Host"));
    // The code itself is gone (modules are built without unique symbols).
    const auto path = runtime::resolveModuleFile("qvTestListener.so", error).value();
    EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(Unload, TakesTheModuleRootOffTheStage) {
    const auto stage = runtime::Stage::create(800, 600);
    LoadedModule m;
    // The loader is on the stage before the load, so the module's root reaches the stage through
    // it.
    stage->addChild(m.loader);
    m.load("qvTestSplash.dat");
    const auto root = m.loader->content();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->stage(), stage.get());
    int removed = 0;
    root->addEventListener("removedFromStage", [&](runtime::Event&) { ++removed; });
    // Called directly rather than through m.unload(), which would also turn the loop. The root
    // must be off the stage as soon as this returns, with removedFromStage sent exactly once; the
    // turn that closes the code comes last.
    m.loader->unloadAndStop();
    EXPECT_EQ(root->stage(), nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(removed, 1);
    runtime::Loop::current().advance(0);
}

TEST_F(Unload, TakesObjectsOfTheModuleClassesOffTheStageBeforeTheCodeCloses) {
    const auto stage = runtime::Stage::create(800, 600);
    const auto holder = std::make_shared<runtime::Sprite>();
    holder->setName("holder");
    stage->addChild(holder);
    LoadedModule m;
    stage->addChild(m.loader);
    m.load("qvTestStage.so");
    ASSERT_EQ(m.watch.completes, 1) << (m.watch.ioErrors.empty() ? "" : m.watch.ioErrors[0]);
    // The module has put one object directly on the stage and one inside a host sprite. Neither is
    // a child of the loader, so removing the loader's content alone would miss both.
    EXPECT_EQ(stage->getChildByName("badge")->stage(), stage.get());
    EXPECT_EQ(holder->numChildren(), 1);

    m.unload();  // the code is closed: a badge left behind would crash when drawn or freed
    EXPECT_EQ(stage->getChildByName("badge"), nullptr);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(holder->parent(), stage.get());  // host objects stay
    EXPECT_EQ(m.loader->parent(), stage.get());
}

}  // namespace
