// The container-ready handshake in either order, repeated halves, and creation errors.
#include "BridgeTestSupport.h"
#include "bridge/BridgeError.h"
#include "bridge/ConfigAPI.h"
#include "bridge/QVGameAPIStatics.h"

namespace bridgetest {
namespace {

using bridge::QVGameEvent;
using Strings = std::vector<std::string>;

// The handshake has two halves: the module's gameReady and the host's containerReady, which the
// host does in onGameLoaded. Whichever comes second completes it, raising CONTAINER_READY and
// sending "qvGameReady" once. The tests run both orders, repeat each half, and dispose the
// instance in between.
class Handshake : public BridgeTest {};

TEST_F(Handshake, ModuleFirstCompletesWhenTheHostIsReady) {
    auto api = createListening("com.quillvane.corvale");
    api->gameReady();
    api->gameReady();  // later calls are ignored
    // With only the module's half done, nothing is raised and nothing is sent, however often
    // gameReady is called.
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(events.types.empty());
    EXPECT_FALSE(api->isContainerReady());

    host.onGameLoaded(info);
    // The platform event comes second because the handshake completes first. It is heard at all
    // only because the module was already ready; compare the host-first test, where it is lost.
    EXPECT_EQ(events.types, (Strings{QVGameEvent::CONTAINER_READY, QVGameEvent::SETTING_PLATFORM}));
    ASSERT_EQ(host.commandNames(), Strings{"qvGameReady"});
    EXPECT_EQ(host.commands[0].gameId, "com.quillvane.corvale");
    EXPECT_TRUE(host.commands[0].args.empty());
    EXPECT_TRUE(api->isContainerReady());
    EXPECT_EQ(cls->platform, "desktop");
    EXPECT_EQ(cls->playerName, "Guest");
    // The host fills these flags while loading. This test sets no game config, so quit and
    // more-games buttons come out on and leaderboard buttons off; HostFlagsFollowTheGameConfig
    // shows the same flags being overridden.
    EXPECT_TRUE(cls->config->showQuitButtons());
    EXPECT_TRUE(cls->config->showMoreGamesButtons());
    EXPECT_FALSE(cls->config->showLeaderboardButtons());
    bridge::statics::gameReady();
    EXPECT_EQ(host.commandNames(), Strings{"qvGameReady"});
}

TEST_F(Handshake, HostFirstCompletesWhenTheModuleIsReady) {
    auto api = createListening();
    // Has to be set before onGameLoaded, which is when the host passes the platform on.
    host.platformName = "android";
    host.onGameLoaded(info);
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(events.types.empty());  // "qvSetPlatform" came before the module was ready
    // The value is stored on the class even though its event was dropped, so a module that starts
    // late can still read the platform.
    EXPECT_EQ(cls->platform, "android");

    api->log("between the halves");  // commands already go through
    bridge::statics::gameReady();
    // Only the handshake event is raised. The platform event missed earlier is not made up for.
    EXPECT_EQ(events.types, Strings{QVGameEvent::CONTAINER_READY});
    EXPECT_EQ(host.commandNames(), (Strings{"qvLog", "qvGameReady"}));
}

TEST_F(Handshake, CompletesOnceWhateverRepeats) {
    // ready() leaves the event and command lists empty, so the checks below count only what the
    // repeated halves cause.
    auto api = ready();
    TestGameHost second;
    // Repeating the host's half swaps the command callback without completing the handshake again.
    // From here on commands go to the second host and the first hears nothing more.
    cls->containerReady(second.commandCallback());  // the host's half again
    api->gameReady();                               // and the module's
    EXPECT_TRUE(events.types.empty());
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(second.commands.empty());
    api->log("later");  // the newer callback gets what follows
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(second.commandNames(), Strings{"qvLog"});
}

TEST_F(Handshake, TheHostsHalfAgainByNameRaisesNothing) {
    // Module first, then the host's half twice through its hook.
    auto api = ready();
    TestGameHost second;
    // The same repeat as in the test above, but through the hook the host calls by name, with the
    // callback as its single argument.
    info->callStatic("__containerReady", {second.commandCallback()});
    EXPECT_TRUE(events.types.empty());
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(second.commands.empty());
    bridge::statics::showMoreGames();
    EXPECT_EQ(second.commandNames(), Strings{"qvRequestShowMoreGames"});
}

// Two host halves before the module's half leave the newer callback in place. When gameReady
// completes the handshake, "qvGameReady" goes to the second host only.
TEST_F(Handshake, HostFirstTwiceCompletesOnceWithTheNewerCallback) {
    auto api = createListening();
    TestGameHost second;
    info->callStatic("__containerReady", {host.commandCallback()});
    info->callStatic("__containerReady", {second.commandCallback()});
    EXPECT_TRUE(events.types.empty());
    api->gameReady();
    EXPECT_EQ(events.types, Strings{QVGameEvent::CONTAINER_READY});
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(second.commandNames(), Strings{"qvGameReady"});
    EXPECT_EQ(second.commands[0].gameId, "com.test");
}

// CONTAINER_READY is raised before "qvGameReady" is sent. A command sent from a listener of that
// event therefore reaches the host first: "qvLog", then "qvGameReady".
TEST_F(Handshake, CommandsOfAReadyListenerPrecedeGameReady) {
    auto api = createListening();
    api->addEventListener(QVGameEvent::CONTAINER_READY,
                          bridge::makeListener([&](runtime::Event&) { api->log("intro"); }));
    api->gameReady();
    host.onGameLoaded(info);
    EXPECT_EQ(host.commandNames(), (Strings{"qvLog", "qvGameReady"}));
}

TEST_F(Handshake, CreateResetsThePlatformUntilTheNextMessage) {
    // A leftover value, as if set by an earlier load. Create must overwrite it, and the C++ member
    // and the static read by name must agree on the result.
    cls->platform = "ios";
    auto api = createListening();
    EXPECT_EQ(cls->platform, "willBeSetAfterAPIReadyEvent");
    EXPECT_EQ(info->getStatic("platform").toString(), "willBeSetAfterAPIReadyEvent");
}

// Dispose drops the instance but leaves the class's other statics, including both ready flags. A
// second instance in the same class can then complete its handshake without the host repeating its
// half.
TEST_F(Handshake, ANewInstanceAfterDisposeGetsItsOwnHandshake) {
    ready();
    host.shutdownGame();  // "qvwGameQuitting", then __dispose
    EXPECT_EQ(events.types, Strings{QVGameEvent::GAME_QUITTING});
    EXPECT_FALSE(cls->hasInstance());
    EXPECT_EQ(errorOf([] { bridge::statics::log("x"); }), bridge::kNotInitialized);
    // Every other static keeps its value.
    EXPECT_EQ(cls->platform, "desktop");
    EXPECT_EQ(cls->playerName, "Guest");
    EXPECT_TRUE(cls->wrapperAPI.isMap());
    ASSERT_TRUE(cls->config);
    EXPECT_TRUE(cls->config->showQuitButtons());
    EXPECT_TRUE(cls->gamedata);
    EXPECT_TRUE(cls->isGameReady());
    EXPECT_TRUE(cls->isContainerReady());

    // The host's half is still done: the new instance's own half completes its handshake.
    events.types.clear();
    // Create makes a fresh config, so the quit flag the host had switched on reads false again
    // until the host fills it in once more.
    auto again = createListening("com.again");
    EXPECT_FALSE(cls->config->showQuitButtons());
    // The stored callback outlived the dispose, so this command goes out before the new instance
    // has called gameReady. That is why "qvLog" precedes "qvGameReady" below.
    again->log("at once");
    again->gameReady();
    again->gameReady();
    EXPECT_EQ(events.types, Strings{QVGameEvent::CONTAINER_READY});
    ASSERT_EQ(host.commandNames(), (Strings{"qvLog", "qvGameReady"}));
    EXPECT_EQ(host.commands[1].gameId, "com.again");
    host.onGameLoaded(info);  // the host's half once more: nothing new
    // The repeated host half adds only the platform event, which is an ordinary container message.
    // CONTAINER_READY stays at one.
    EXPECT_EQ(events.types, (Strings{QVGameEvent::CONTAINER_READY, QVGameEvent::SETTING_PLATFORM}));
    EXPECT_EQ(host.commandNames(), (Strings{"qvLog", "qvGameReady"}));
}

TEST_F(Handshake, AReloadedModuleGetsTheHandshakeFromTheHostsHalf) {
    // The host disposes, the module comes back in the same class space, declares itself ready
    // and the host does its half again as it does at every load.
    ready();
    host.shutdownGame();
    // Drops the GAME_QUITTING event recorded during the shutdown, so that both lists describe the
    // second load alone.
    events.types.clear();
    host.commands.clear();
    auto again = createListening("com.again");
    // The host's half alone completes the handshake here. The module's ready flag outlives the
    // dispose, so the new instance's own gameReady further down finds nothing left to do.
    host.onGameLoaded(info);
    EXPECT_EQ(events.types, (Strings{QVGameEvent::CONTAINER_READY, QVGameEvent::SETTING_PLATFORM}));
    ASSERT_EQ(host.commandNames(), Strings{"qvGameReady"});
    EXPECT_EQ(host.commands[0].gameId, "com.again");
    again->gameReady();
    EXPECT_EQ(host.commandNames(), Strings{"qvGameReady"});
}

TEST_F(Handshake, MisuseRaisesItsFixedText) {
    EXPECT_EQ(errorOf([] { bridge::statics::gameReady(); }), bridge::kNotInitialized);
    EXPECT_EQ(errorOf([] { bridge::statics::addEventListener("x", nullptr); }),
              bridge::kNotInitialized);
    // The constructor is reachable through make_shared, but it refuses to run unless create is the
    // one building the instance.
    EXPECT_EQ(errorOf([&] { std::make_shared<bridge::QVGameAPI>(cls, nullptr, "outside"); }),
              bridge::kConstructOutsideCreate);
    EXPECT_TRUE(info->getStatic("config").isNull());
    EXPECT_FALSE(bridge::statics::gamedata());
    auto api = bridge::statics::create(nullptr, "com.test");
    // A second create raises an error and leaves the first instance in place, which the last check
    // confirms.
    EXPECT_EQ(errorOf([] { bridge::statics::create(nullptr, "again"); }),
              bridge::kAlreadyInitialized);
    EXPECT_EQ(bridge::statics::getInstance(), api);
}

// Once the instance is gone, the host's hooks raise kNotInitialized to the host if they would have
// to deliver an event. Hooks with nothing to deliver stay quiet.
TEST_F(Handshake, HooksWithoutAnInstanceReportToTheHost) {
    createListening()->gameReady();
    info->callStatic("__dispose");
    // The module's flag is set but there is no instance: the callback is stored all the same.
    EXPECT_EQ(errorOf([&] { host.onGameLoaded(info); }), bridge::kNotInitialized);
    EXPECT_TRUE(cls->isContainerReady());
    // Calls the message hook with a type and a parameter list, and returns the text of the error
    // raised.
    const auto message = [&](const char* type) {
        return errorOf([&] {
            info->callStatic("__onContainerMessage", {type, runtime::ValueList{0}});
        });
    };
    EXPECT_EQ(message("qvwGamePausing"), bridge::kNotInitialized);
    // This type has no event of its own and is dropped before an instance is needed, so it raises
    // nothing even now.
    EXPECT_EQ(message("rewardVideoComplete"), "");
    EXPECT_EQ(errorOf([&] { info->callStatic("__dispose"); }), "");
}

TEST_F(Handshake, HostFlagsFollowTheGameConfig) {
    // Config values are text, so "false" has to be understood as a flag. The more-games entry is
    // left out and keeps its default of on. All of it must be set before ready(), where the host
    // reads it.
    host.gameConfig = {{"showQuitButtons", "false"}, {"showLeaderboardButtons", "true"}};
    ready();
    EXPECT_FALSE(cls->config->showQuitButtons());
    EXPECT_TRUE(cls->config->showMoreGamesButtons());
    EXPECT_TRUE(cls->config->showLeaderboardButtons());
}

// Config exists only after create. A host that loads first finds none, logs that it takes the
// module for an older one, and carries on. VERSION can be read without an instance.
TEST_F(Handshake, AHostFindsNoConfigBeforeCreate) {
    host.onGameLoaded(info);
    EXPECT_TRUE(host.logged("module uses an older client API without config"));
    EXPECT_EQ(info->getStatic("VERSION").toString(), "0.2");
}

// Registration depends on the class space. A space without a parent gets a new class with its
// flags cleared, while a child of a registered space gets its parent's class back and no class of
// its own. This is what lets a launcher and its game share one bridge.
TEST_F(Handshake, EachNewSpaceHasItsOwnClassAndChildrenShareTheirParents) {
    ready();
    const auto space = runtime::ClassSpace::createChild(nullptr, "reloaded");
    const auto fresh = bridge::registerQVGameAPI(space);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, cls);
    EXPECT_FALSE(fresh->isGameReady());
    EXPECT_FALSE(fresh->isContainerReady());
    EXPECT_FALSE(fresh->hasInstance());
    EXPECT_EQ(fresh->playerName, "NotSet");
    const auto child = runtime::ClassSpace::createChild(space, "game");
    EXPECT_EQ(bridge::registerQVGameAPI(child), fresh);
    EXPECT_FALSE(child->findOwnClass(kApiClassName));
}

}  // namespace
}  // namespace bridgetest
