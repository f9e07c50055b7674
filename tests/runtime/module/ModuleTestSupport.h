#pragma once
// Loading test modules from the build's bin folder (beside the test executable).
#include <memory>
#include <string>

#include "runtime/module/Loader.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/time/Loop.h"

namespace qvtest {

// Records what a loader reports.
struct LoadWatch {
    int completes = 0;
    std::vector<std::string> ioErrors;
    std::vector<runtime::UncaughtErrorEvent> uncaught;

    void attach(runtime::Loader& loader) {
        loader.contentLoaderInfo()->addEventListener("complete",
                                                     [this](runtime::Event&) { ++completes; });
        loader.contentLoaderInfo()->addEventListener("ioError", [this](runtime::Event& e) {
            ioErrors.push_back(static_cast<runtime::LoadErrorEvent&>(e).text());
        });
        loader.uncaughtErrorEvents()->addEventListener("uncaughtError", [this](runtime::Event& e) {
            uncaught.push_back(static_cast<runtime::UncaughtErrorEvent&>(e));
        });
    }
};

// A loader with a watch; load() runs the loop until the load has answered.
struct LoadedModule {
    std::shared_ptr<runtime::Loader> loader = std::make_shared<runtime::Loader>();
    LoadWatch watch;
    LoadedModule() { watch.attach(*loader); }
    void load(const std::string& name, runtime::LoaderContext context = {}) {
        loader->load(name, std::move(context));
        runtime::Loop::current().advance(0);
    }
    void unload() {
        loader->unloadAndStop();
        runtime::Loop::current().advance(0);  // the code closes on the next turn
    }
};

// Manual clock, packaged files in the executable's folder.
class ModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime::Loop::current().useManualClock();
        runtime::Loop::current().reset();
    }
    void TearDown() override { runtime::Loop::current().reset(); }
};

}  // namespace qvtest
