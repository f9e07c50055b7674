// Listener records kept by the bridge, their removal, disposal and owner purge.
#include "BridgeTestSupport.h"
#include "runtime/core/Owner.h"

namespace bridgetest {
namespace {

using bridge::QVGameEvent;

// The listener is kept as one shared reference because adding and removing have to name the same
// listener object; a second makeListener with equal code would be a different one.
class Listeners : public BridgeTest {
  protected:
    int calls = 0;
    bridge::ListenerRef counting = bridge::makeListener([this](runtime::Event&) { ++calls; });

    void pause() { host.notifyGame("qvwGamePausing"); }
};

// The dispatcher ignores a duplicate add, but the bridge records each one: two adds give before +
// 2 records and still one call per event. A single removal then takes out both records and returns
// the count to its start.
TEST_F(Listeners, ASameListenerRegistersOnceButIsRecordedEachTime) {
    auto api = ready();
    // Counts are taken relative to this value because the fixture's own listeners may be recorded
    // as well.
    const auto before = api->activeListenerCount();
    api->addEventListener(QVGameEvent::GAME_PAUSING, counting);
    api->addEventListener(QVGameEvent::GAME_PAUSING, counting);
    EXPECT_EQ(api->activeListenerCount(), before + 2);
    pause();
    EXPECT_EQ(calls, 1);

    api->removeEventListener(QVGameEvent::GAME_PAUSING, counting);
    EXPECT_EQ(api->activeListenerCount(), before);
    pause();
    EXPECT_EQ(calls, 1);
}

// A removal with a different capture flag matches nothing: the record stays and the listener is
// still called.
TEST_F(Listeners, RemovalNeedsTheSameCaptureFlag) {
    auto api = ready();
    api->addEventListener(QVGameEvent::GAME_PAUSING, counting);
    const auto count = api->activeListenerCount();
    api->removeEventListener(QVGameEvent::GAME_PAUSING, counting, true);
    EXPECT_EQ(api->activeListenerCount(), count);
    pause();
    EXPECT_EQ(calls, 1);
}

// removeSuperListener unhooks the listener without touching the bridge's records.
// activeListenerCount can therefore be higher than the number of listeners that would be called.
TEST_F(Listeners, SuperRemovalKeepsTheRecord) {
    auto api = ready();
    api->addEventListener(QVGameEvent::GAME_RESUMED, counting);
    const auto count = api->activeListenerCount();
    api->removeSuperListener(QVGameEvent::GAME_RESUMED, counting);
    EXPECT_EQ(api->activeListenerCount(), count);
    host.notifyGame("qvwGameResumed");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(events.types, std::vector<std::string>{QVGameEvent::GAME_RESUMED});
}

// Covers a duplicate and a capture listener, since each has its own record to clear. The local
// shared pointer keeps the instance alive after dispose, so it can still be examined and
// dispatched on.
TEST_F(Listeners, DisposeRemovesEveryRecordedListener) {
    auto api = ready();
    api->addEventListener(QVGameEvent::GAME_PAUSING, counting);
    api->addEventListener(QVGameEvent::GAME_PAUSING, counting);
    api->addEventListener(QVGameEvent::GAME_QUITTING, counting, true);
    info->callStatic("__dispose");
    EXPECT_EQ(api->activeListenerCount(), 0u);
    EXPECT_FALSE(api->hasEventListener(QVGameEvent::GAME_PAUSING));
    EXPECT_FALSE(api->hasEventListener(QVGameEvent::CONTAINER_READY));
    api->dispatchEvent(QVGameEvent(QVGameEvent::GAME_PAUSING));
    EXPECT_EQ(calls, 0);
    info->callStatic("__dispose");  // nothing left: does nothing
}

// Here some records point at listeners the dispatcher no longer has, and for one type nobody
// listens any more. Dispose has to get through such stale records and still empty the list.
TEST_F(Listeners, DisposeAfterASuperRemovalClearsItsRecordToo) {
    auto api = ready();
    api->addEventListener(QVGameEvent::GAME_RESUMED, counting);
    api->removeSuperListener(QVGameEvent::GAME_RESUMED, counting);
    api->addEventListener(QVGameEvent::MORE_GAMES_SHOWING, counting);
    api->removeSuperListener(QVGameEvent::MORE_GAMES_SHOWING, counting);  // type now unheard
    info->callStatic("__dispose");
    EXPECT_EQ(api->activeListenerCount(), 0u);
    EXPECT_FALSE(api->hasEventListener(QVGameEvent::GAME_RESUMED));
    api->dispatchEvent(QVGameEvent(QVGameEvent::GAME_RESUMED));
    EXPECT_EQ(calls, 0);
}

// A listener belongs to the owner whose scope is open when it is added. Purging that owner removes
// its listeners and their records, so nothing calls into a module that has been unloaded.
TEST_F(Listeners, AnUnloadedOwnersListenersAreRevoked) {
    auto api = ready();
    const runtime::OwnerId game = runtime::newOwnerId();
    {
        runtime::OwnerScope scope(game);
        api->addEventListener(QVGameEvent::GAME_PAUSING, counting);
        api->addEventListener(QVGameEvent::GAME_RESUMED, counting);
    }
    const auto withGame = api->activeListenerCount();
    pause();
    EXPECT_EQ(calls, 1);

    runtime::purgeOwner(game);
    EXPECT_EQ(api->activeListenerCount(), withGame - 2);
    pause();
    host.notifyGame("qvwGameResumed");
    EXPECT_EQ(calls, 1);
    // The host's own listeners stay.
    EXPECT_EQ(events.types,
              (std::vector<std::string>{QVGameEvent::GAME_PAUSING, QVGameEvent::GAME_PAUSING,
                                        QVGameEvent::GAME_RESUMED}));
    // Adding the listener again works as a first add.
    api->addEventListener(QVGameEvent::GAME_PAUSING, counting);
    pause();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace bridgetest
