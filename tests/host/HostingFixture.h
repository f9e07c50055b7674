#pragma once
// The host started through its delayed start-up with the real modules: the splash, the pack
// launcher and its games from the build's bin folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostFixture.h"
#include "host/AppController.h"
#include "host/BridgeCommandHandler.h"
#include "host/GameHostServices.h"
#include "host/GameWrapper.h"
#include "runtime/text/TextField.h"

namespace host::testing {

class HostingFixture : public HostFixture {
  protected:
    using HostFixture::HostFixture;

    AppController& controller() { return *QVGameWrapper::appController; }
    GameWrapper& gameHost() { return *controller().gameWrapper(); }
    GameHostServices& hostServices() { return gameHost().services(); }
    // The host log as the test console holds it.
    std::string hostLog() { return controller().harness()->logText()->text(); }
    bool logged(const std::string& line) { return hostLog().find(line) != std::string::npos; }

    // From start-up to the launcher hosted and past its intro.
    void startPack(const Settings& settings = {}) {
        startWith(settings);
        finishStartup();
        harness_.advance(1);  // the splash module loads
        harness_.advance(GameWrapper::SPLASH_DURATION);
        harness_.advance(1);  // the launcher's bytes, then the module
        harness_.advance(1);
        ASSERT_TRUE(gameHost().apiProxy) << hostLog();
        harness_.advance(2100);  // the launcher's intro
        ASSERT_TRUE(find("MainApp/MenuScene/velmora")) << "no category screen";
    }
    std::shared_ptr<runtime::DisplayObject> find(const std::string& path) {
        return harness_.find("gameLoader/" + path);
    }
    void tapAt(const std::string& path) {
        const auto object = find(path);
        ASSERT_TRUE(object) << "no " << path;
        harness_.tap(runtime::testing::StageHarness::centreOf(*object));
    }
};

}  // namespace host::testing
