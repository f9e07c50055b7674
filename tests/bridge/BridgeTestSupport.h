#pragma once
// A bridge class registered in the application space (the one that host code sees as
// current), a test host that talks to it by name, and a recorder of raised events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeRegistration.h"
#include "bridge/QVGameAPI.h"
#include "bridge/QVGameAPIClass.h"
#include "bridge/QVGameEvent.h"
#include "host/TestGameHost.h"
#include "runtime/module/ClassSpace.h"
#include "runtime/time/Loop.h"

namespace bridgetest {

// Remembers the type of every event its listeners get, in order.
struct EventLog {
    std::vector<std::string> types;
    bridge::ListenerRef listener =
        bridge::makeListener([this](runtime::Event& e) { types.push_back(e.type()); });
};

class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime::Loop::current().useManualClock();
        runtime::Loop::current().reset();
        cls = bridge::registerQVGameAPI(runtime::ClassSpace::application());
        ASSERT_TRUE(cls);
        info = runtime::ClassSpace::application()->findClass(kApiClassName);
        ASSERT_TRUE(info);
    }
    void TearDown() override {
        runtime::ClassSpace::application()->unregisterClass(kApiClassName);
        info->revoke();
        cls.reset();
        info.reset();
        runtime::Loop::current().reset();
    }

    // create, with the log listening to every event the bridge raises.
    std::shared_ptr<bridge::QVGameAPI> createListening(const std::string& gameId = "com.test") {
        auto api = bridge::QVGameAPI::create(nullptr, gameId);
        for (const char* type :
             {bridge::QVGameEvent::CONTAINER_READY, bridge::QVGameEvent::GAME_PAUSING,
              bridge::QVGameEvent::GAME_RESUMED, bridge::QVGameEvent::GAME_QUITTING,
              bridge::QVGameEvent::MORE_GAMES_SHOWING, bridge::QVGameEvent::MORE_GAMES_DISMISSED,
              bridge::QVGameEvent::SETTING_PLATFORM, bridge::QVGameEvent::USER_PRESSED_BACK_BUTTON,
              bridge::QVGameEvent::PROFILE_CHANGED, bridge::QVGameEvent::SCORE_SUBMIT_SUCCESS,
              bridge::QVGameEvent::SCORE_SUBMIT_FAILED}) {
            api->addEventListener(type, events.listener);
        }
        return api;
    }

    // Both halves of the handshake, module first; the host's records start empty after it.
    std::shared_ptr<bridge::QVGameAPI> ready(const std::string& gameId = "com.test") {
        auto api = createListening(gameId);
        api->gameReady();
        host.onGameLoaded(info);
        host.commands.clear();
        events.types.clear();
        return api;
    }

    std::shared_ptr<bridge::QVGameAPIClass> cls;
    std::shared_ptr<runtime::ClassInfo> info;
    TestGameHost host;
    EventLog events;
};

// One request of the module, made on the instance or in its static form, and what the host
// should see of it: the command or operation name and the arguments.
struct RequestCase {
    const char* label;
    std::function<void(bridge::QVGameAPI&)> send;
    const char* name;
    runtime::ValueList args;
};

// The text of an error that fn raises ("" when it raises none).
template <class F>
std::string errorOf(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace bridgetest
