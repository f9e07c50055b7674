// Container messages turned into events, and the event class itself.
#include "BridgeTestSupport.h"
#include "bridge/QVGameAPIStatics.h"
#include "runtime/core/Log.h"

namespace bridgetest {
namespace {

using bridge::QVGameEvent;
using Strings = std::vector<std::string>;

class Messages : public BridgeTest {};

// Each message must raise its one event and no other, so the recorded types are cleared before
// every row.
TEST_F(Messages, TableMessagesRaiseTheirEvents) {
    const std::vector<std::pair<const char*, const char*>> table = {
        {"qvSetPlatform", QVGameEvent::SETTING_PLATFORM},
        {"qvProfileChanged", QVGameEvent::PROFILE_CHANGED},
        {"qvUserPressedBackButton", QVGameEvent::USER_PRESSED_BACK_BUTTON},
        {"qvwGamePausing", QVGameEvent::GAME_PAUSING},
        {"qvwGameResumed", QVGameEvent::GAME_RESUMED},
        {"qvwMoreGamesShowing", QVGameEvent::MORE_GAMES_SHOWING},
        {"qvwMoreGamesDismissed", QVGameEvent::MORE_GAMES_DISMISSED},
        {"qvwGameQuitting", QVGameEvent::GAME_QUITTING},
    };
    ready();
    for (const auto& [message, event] : table) {
        events.types.clear();
        host.notifyGame(message);
        EXPECT_EQ(events.types, Strings{event}) << message;
    }
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(Messages, EveryOtherMessageIsDropped) {
    ready();
    // Matching is on the whole name. "qvwSetPlatform" is dropped although "qvSetPlatform" is in
    // the table above, and the score, reward and interstitial messages have no event at all.
    for (const char* message :
         {"qvScoreSubmitSuccess", "qvScoreSubmitFailed", "rewardVideoComplete", "rewardVideoFail",
          "rewardVideoDismissed", "interstitialDismissed", "interstitialFailed",
          "qvwContainerReady", "qvwSetPlatform", ""}) {
        host.notifyGame(message);
    }
    EXPECT_TRUE(events.types.empty());
}

// Only the host's half is done here. A message is logged and then discarded, not held back for the
// module.
TEST_F(Messages, MessagesBeforeTheModuleIsReadyAreLost) {
    createListening();
    host.onGameLoaded(info);
    runtime::LogCapture capture;
    host.notifyGame("qvwGamePausing");
    EXPECT_TRUE(capture.contains("on container message:qvwGamePausing/1"));
    EXPECT_TRUE(capture.contains("container msg ignored, game not ready."));
    cls->gameReady();
    EXPECT_EQ(events.types, Strings{QVGameEvent::CONTAINER_READY});  // nothing was queued
}

// The reverse case: the module's own ready flag is what lets messages in, so they are heard even
// though the container is not ready yet.
TEST_F(Messages, AReadyModuleHearsMessagesBeforeTheHostsHalf) {
    createListening()->gameReady();
    info->callStatic("__onContainerMessage", {"qvwGamePausing", runtime::ValueList{0}});
    EXPECT_EQ(events.types, Strings{QVGameEvent::GAME_PAUSING});
}

TEST_F(Messages, EventsCarryNothingOfTheParameters) {
    auto api = ready();
    std::string seen;
    api->addEventListener(QVGameEvent::GAME_PAUSING, bridge::makeListener([&](runtime::Event& e) {
                              // The cast to a reference throws std::bad_cast if the bridge ever
                              // dispatches some other event type, so it checks the class as well.
                              auto& game = dynamic_cast<QVGameEvent&>(e);
                              seen = game.platform + "|" + std::to_string(game.bubbles()) +
                                     std::to_string(game.cancelable());
                          }));
    info->callStatic("__onContainerMessage", {"qvwGamePausing", runtime::ValueList{0}});
    // Platform is empty and both flags print as 0, so the text is "|00". The 0 sent in the
    // parameter list appears nowhere.
    EXPECT_EQ(seen, "|00");
}

// A clone keeps the type and both flags but not the platform: "android" on the source reads as
// empty on the copy. Code that passes events on must not count on that field.
TEST_F(Messages, EventsCloneAndDescribeThemselves) {
    QVGameEvent event(QVGameEvent::GAME_RESUMED, true, true);
    event.platform = "android";
    const auto copy = event.clone();
    auto* game = dynamic_cast<QVGameEvent*>(copy.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->type(), "qvwGameResumed");
    EXPECT_TRUE(game->bubbles());
    EXPECT_TRUE(game->cancelable());
    EXPECT_EQ(game->platform, "");
    EXPECT_EQ(QVGameEvent("qvwGamePausing").toString(),
              "[QVGameEvent type=\"qvwGamePausing\" bubbles=false cancelable=false eventPhase=0]");
}

TEST_F(Messages, TheBackKeyGoesToAModuleThatAsksForIt) {
    ready();
    // By default the host keeps the back key for itself and the module hears nothing. After the
    // flag is set, the host reports the key as handled and the module gets the event, which is why
    // exactly one is recorded.
    EXPECT_FALSE(host.onBackKey());
    bridge::statics::setGameHandlesBackButton(true);
    EXPECT_TRUE(info->getStatic("gameHandlesBackButton").toBool());
    EXPECT_TRUE(host.onBackKey());
    EXPECT_EQ(events.types, Strings{QVGameEvent::USER_PRESSED_BACK_BUTTON});
}

}  // namespace
}  // namespace bridgetest
