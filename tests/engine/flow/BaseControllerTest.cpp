// The controller's network time client: made and discarded, never started.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Sounds.h"
#include "engine/flow/BaseController.h"
#include "engine/save/SaveData.h"
#include "engine/time/ntpTimeUtility.h"
#include "runtime/core/Log.h"
#include "runtime/storage/SharedStore.h"

namespace engine::test {
namespace {

// The using declarations make the base's time client members public, so the tests can drive them
// without running the controller.
struct TimeController : BaseController {
    TimeController() : BaseController(content()) {}
    // A local static is built on first use and lasts until the program ends. It is therefore ready
    // while the base constructor runs, when a data member of this struct would not be, and the
    // reference stays valid.
    static const FrontScreenContent& content() {
        static const FrontScreenContent c;
        return c;
    }
    using BaseController::createTimeUtility;
    using BaseController::discardTimeUtility;
    using BaseController::timeUtility;
};

class ControllerTimeTest : public EngineTest {
  protected:
    runtime::LogCapture log;
    void SetUp() override {
        EngineTest::SetUp();
        // The shared store outlives a single test, so it is emptied both before and after, and no
        // save passes from one test to another.
        runtime::SharedStore::resetForTests();
    }
    void TearDown() override {
        // The sound source is static too; an empty function takes out the one that start put in.
        Sounds::setSoundSource({});
        runtime::SharedStore::resetForTests();
        EngineTest::TearDown();
    }
    // A controller of one game, with silent sounds and the game's own save.
    std::shared_ptr<TimeController> start(Game variant) {
        // Game, save name and sound source are all static state, set before the controller is
        // built so that its constructor already finds them.
        useGame(variant);
        SaveData::gameName = std::string(nameOf(variant));
        Sounds::setSoundSource([](std::string_view symbol) {
            return runtime::Sound::silent(400, std::string(symbol));
        });
        return std::make_shared<TimeController>();
    }
};

TEST_F(ControllerTimeTest, GamesAAndBMakeAFreshClientAndDiscardItOnEitherEvent) {
    for (const Game variant : {Game::Velmora, Game::Tarrowind}) {
        for (const char* type : {ntpTimeUtility::NTP_TIME_RECIEVED, ntpTimeUtility::NTP_TIMEOUT}) {
            SCOPED_TRACE(std::string(nameOf(variant)) + " " + type);
            const auto controller = start(variant);
            EXPECT_FALSE(controller->timeUtility());
            controller->createTimeUtility();
            // This shared pointer keeps the first client alive once the controller has dropped it,
            // so its listeners can still be checked below.
            const auto first = controller->timeUtility();
            ASSERT_TRUE(first);
            EXPECT_TRUE(first->hasEventListener(ntpTimeUtility::NTP_TIME_RECIEVED));
            EXPECT_TRUE(first->hasEventListener(ntpTimeUtility::NTP_TIMEOUT));

            // Creating again discards the one before: unheard, and without a socket.
            controller->createTimeUtility();
            const auto second = controller->timeUtility();
            ASSERT_TRUE(second);
            EXPECT_NE(second, first);
            EXPECT_FALSE(first->hasEventListener(ntpTimeUtility::NTP_TIME_RECIEVED));
            EXPECT_FALSE(first->hasEventListener(ntpTimeUtility::NTP_TIMEOUT));
            int failures = 0;
            // The test's own listener goes on only after the checks above, as it would make
            // hasEventListener true again. The request must then fail within the call itself,
            // since the count is read straight after it.
            first->addEventListener(ntpTimeUtility::NTP_TIMEOUT,
                                    [&](runtime::Event&) { ++failures; });
            first->initiateUDPTimeRequest();
            EXPECT_EQ(failures, 1);
            EXPECT_TRUE(log.contains("no socket"));

            // The controller drops the client while that client is still dispatching; the local
            // pointer keeps the object alive through it.
            second->dispatchEvent(runtime::Event(type));
            EXPECT_FALSE(controller->timeUtility());
            EXPECT_FALSE(second->hasEventListener(type));
            controller->discardTimeUtility();  // with none: nothing
        }
    }
}

TEST_F(ControllerTimeTest, GameCHasNoClient) {
    const auto controller = start(Game::Ossenby);
    controller->createTimeUtility();
    // Creating is allowed in this game but leaves the pointer empty, so callers have to test it
    // before use.
    EXPECT_FALSE(controller->timeUtility());
}

}  // namespace
}  // namespace engine::test
