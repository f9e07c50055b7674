/*
 * Tests the client side of the device store against a scripted loopback server. A test scripts a
 * reply, calls prefetch to create the shared instance, and pumps until the expected events or
 * requests have arrived; then it checks the key bag, the requests the server recorded and the
 * console lines. Time-outs run on the harness clock, which a test moves by hand, while reply
 * delays pass in real time. Since instance is static, a later prefetch replaces the store that the
 * helpers here look at.
 */
#include "services/DeviceSharedObject.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesFixture.h"
#include "runtime/core/Json.h"
#include "runtime/core/Owner.h"

namespace services::testing {
namespace {

using qvtest::ScriptedReply;
using runtime::Value;

// Records the synced and offline events of the current instance in the order they are raised, so
// tests can check both their number and their order.
class DeviceSharedObjectTest : public ServicesFixture {
  protected:
    // prefetch creates the instance, so listeners can only be added afterwards. An event raised
    // inside prefetch itself is therefore missed, as the desktop test shows.
    std::shared_ptr<DeviceSharedObject> open(const std::string& juto, const std::string& context,
                                             const std::string& packageName = "com.pkg") {
        DeviceSharedObject::prefetch(juto, packageName, context);
        listen();
        return DeviceSharedObject::instance;
    }
    void listen() {
        DeviceSharedObject::instance->addEventListener(
            DeviceSharedObject::EVENT_SYNCED,
            [this](runtime::Event&) { events_.push_back("synced"); });
        DeviceSharedObject::instance->addEventListener(
            DeviceSharedObject::EVENT_OFFLINE,
            [this](runtime::Event&) { events_.push_back("offline"); });
    }
    // Counts from the last clear of events_, not from this call. It returns as soon as n is
    // reached, so a test that rules out further events has to pump on after it.
    bool eventsReach(std::size_t n) {
        return pumpUntil([&] { return events_.size() >= n; });
    }
    // JSON text keeps types apart, so the number 2 and the string "2" compare as different; "?"
    // marks a value with no JSON form.
    static std::string text(const Value& v) { return runtime::toJsonText(v).value_or("?"); }
    // Goes through the static instance on each call, so after a second prefetch it reads the newer
    // store.
    Value stored(const std::string& key) { return DeviceSharedObject::instance->data().get(key); }

    std::vector<std::string> events_;
};

TEST_F(DeviceSharedObjectTest, FetchCarriesTheThreeHeadersAndIsWrittenToTheConsole) {
    server_.script("/dso/", ScriptedReply::text(R"({"subObjects":{}})"));
    open("dev-1", "nookhub");
    ASSERT_TRUE(eventsReach(1));
    const auto request = server_.requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/dso/");
    // The HTTP client adds headers of its own, so only those with the store's prefix are compared,
    // in the order they were sent.
    std::vector<std::string> ours;
    for (const auto& [n, v] : request.headers)
        if (n.starts_with("dso-")) ours.push_back(n + "=" + v);
    // The raw context text, not a platform name.
    EXPECT_EQ(ours, (std::vector<std::string>{"dso-juto=dev-1", "dso-package=com.pkg",
                                              "dso-ctx=nookhub"}));
    const std::vector<std::string> dumped = {"|-----------------------",
                                             "| DUMPING DSO REQUEST",
                                             "|-----------------------",
                                             "| URI:     " + server_.url("/dso/"),
                                             "| Method:  GET",
                                             "| Headers: (3 total)",
                                             "|          dso-juto: dev-1",
                                             "|          dso-package: com.pkg",
                                             "|          dso-ctx: nookhub",
                                             "|-----------------------"};
    // Only the first ten lines count, as the reply may have added more by now.
    EXPECT_EQ(std::vector<std::string>(debugLines_.begin(), debugLines_.begin() + 10), dumped);
}

TEST_F(DeviceSharedObjectTest, EveryMergedReplySetsKeysSettingsAndANewPackageList) {
    // The bag an earlier run left on the device.
    auto left = runtime::SharedStore::getLocal("dev-m");
    // Settings live in the same bag as the device's keys, marked by their prefix:
    // getServerSetting("old") reads "s.old", and the package list sits under "s:packageNames".
    left->data().set("kept", "1");
    left->data().set("s.old", "earlier setting");
    left->data().set("s:packageNames", Value(runtime::ValueList{Value("gone")}));
    ASSERT_EQ(left->flush(), runtime::FlushStatus::Flushed);
    // Drops the stores held in memory, so the store opened below has to read the bag back from the
    // device.
    runtime::SharedStore::resetForTests();

    server_.script(
        "/dso/", ScriptedReply::text(R"({"subObjects":{"k":"v","n":3},"serverSettings":{"rate":2},)"
                                     R"("packageNames":["a",2,true]})"));
    const auto store = open("dev-m", "amazon");
    EXPECT_EQ(stored("kept").toString(), "1");  // what the device kept is there at once
    ASSERT_TRUE(eventsReach(1));
    EXPECT_EQ(events_, std::vector<std::string>{"synced"});
    EXPECT_TRUE(store->synced());
    EXPECT_EQ(stored("k").toString(), "v");
    EXPECT_EQ(stored("n").toNumber(), 3);
    EXPECT_EQ(text(store->getServerSetting("rate")), "2");
    // The reply named only "rate", so a setting it does not mention survives the merge.
    EXPECT_EQ(store->getServerSetting("old").toString(), "earlier setting");
    EXPECT_TRUE(store->getServerSetting("none").isUndefined());
    // The new list replaces "gone" instead of adding to it, and its entries become strings: 2
    // turns into "2" and true into "true".
    EXPECT_EQ(text(store->getPackageNames()), R"(["a","2","true"])");

    // The merge was written to the device.
    runtime::SharedStore::resetForTests();
    // Read after another reset, so the value comes from the device and not from memory.
    EXPECT_EQ(runtime::SharedStore::getLocal("dev-m")->data().get("k").toString(), "v");
    // The reply stopped the time-out.
    harness_.advance(DeviceSharedObject::kTimeoutMs + 1);
    // Past the time-out there is still only the one event; a timer left running would have added
    // "offline".
    EXPECT_EQ(events_, std::vector<std::string>{"synced"});

    // A later merge without package names leaves an empty list; settings stay.
    server_.script("/dso/", ScriptedReply::text(R"({"subObjects":{}})"));
    (void)store->flush();
    ASSERT_TRUE(eventsReach(2));
    // The package list is rewritten by each merge, unlike the settings, which only change when a
    // reply names them.
    EXPECT_EQ(text(store->getPackageNames()), "[]");
    EXPECT_EQ(text(store->getServerSetting("rate")), "2");
    EXPECT_EQ(stored("k").toString(), "v");
}

TEST_F(DeviceSharedObjectTest, RepliesThatMergeNothingFailLikeALoadError) {
    // One reply and what must follow. A null `traced` means that the trace is not checked for that
    // row.
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::vector<std::string> events;
        const char* traced;
    };
    // Replies that cannot be used as JSON trace "Error:", while valid JSON without subObjects
    // traces "API Error:" with the reply's text. An empty subObjects is enough for a merge.
    const Case cases[] = {
        {"empty subObjects", ScriptedReply::text(R"({"subObjects":{}})"), {"synced"}, nullptr},
        {"not JSON", ScriptedReply::text("<html>busy</html>"), {"offline"}, "Error:"},
        {"empty", ScriptedReply::text(""), {"offline"}, "Error:"},
        {"JSON null", ScriptedReply::text("null"), {"offline"}, "Error:"},
        {"no subObjects",
         ScriptedReply::text(R"({"error":"no keys"})"),
         {"offline"},
         "API Error:{\"error\":\"no keys\"}"},
        {"not an object", ScriptedReply::text("[1,2]"), {"offline"}, "API Error:[1,2]"},
        {"server error",
         ScriptedReply::text(R"({"subObjects":{"k":"v"}})", 500),
         {"offline"},
         nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so events from the row before must go first.
        events_.clear();
        server_.script("/dso/", c.reply);
        // A new device id per row, because a bag kept under the same id would carry over into the
        // next one.
        const auto store = open("dev-r" + std::to_string(n++), "amazon");
        ASSERT_TRUE(eventsReach(1));
        pumpFor(50);
        // The pause and the jump past the time-out give a second "offline" the chance to appear,
        // which the exact comparison below would catch.
        harness_.advance(DeviceSharedObject::kTimeoutMs + 1);  // offline at most once
        EXPECT_EQ(events_, c.events);
        if (c.traced) {
            EXPECT_TRUE(traceHas(c.traced));
        }
        // Matters for the row with status 500: its body holds a mergeable k, yet the status alone
        // must keep it out.
        EXPECT_FALSE(stored("k").isString());
        EXPECT_EQ(store->synced(), c.events == std::vector<std::string>{"synced"});
    }
}

TEST_F(DeviceSharedObjectTest, FlushesPostLocalKeysAndEventsPostToTheirPath) {
    // Answers whatever is asked, so the fetch, the posts and the event all get a reply that can be
    // merged.
    server_.scriptDefault(ScriptedReply::text(R"({"subObjects":{"from":"server"}})"));
    const auto store = open("dev-p", "amazon");
    ASSERT_TRUE(eventsReach(1));
    // A handle on the live bag and not a copy: keys set through it turn up in the posts below.
    auto bag = store->data();
    bag.set("mine", "1");
    bag.set("s.setting", "x");
    bag.set("s:other", "y");
    EXPECT_EQ(store->flush(), "flushed");
    // Waiting after each call fixes the order at the server: 0 is the fetch, 1 the flush, 2
    // setProperty, 3 setDirty and 4 the event.
    ASSERT_TRUE(requestsArrive(2));
    store->setProperty("prop", "2");
    ASSERT_TRUE(requestsArrive(3));
    store->setDirty("any");
    ASSERT_TRUE(requestsArrive(4));
    store->transmitEvent("level_up", Value(7));
    ASSERT_TRUE(requestsArrive(5));
    ASSERT_TRUE(eventsReach(5));  // each reply holding subObjects is merged

    const auto requests = server_.requests();
    // Covers the three posts of the bag; the fetch before them and the event after them have other
    // forms.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].path, "/dso/");
        EXPECT_EQ(requests[i].header("dso-juto"), "dev-p");
        const auto body = runtime::parseJson(requests[i].body);
        ASSERT_TRUE(body) << requests[i].body;
        // "mine" was set once but is in all three bodies, because a post carries the whole bag and
        // not just what changed. Keys with a server prefix stay on the device.
        EXPECT_EQ(body->get("mine").toString(), "1");
        EXPECT_FALSE(body->has("s.setting"));
        EXPECT_FALSE(body->has("s:other"));
        EXPECT_FALSE(body->has("s:packageNames"));
    }
    // setProperty both stores the key and posts, with no flush of its own needed; the new key is
    // already in that post.
    EXPECT_TRUE(runtime::parseJson(requests[2].body)->has("prop"));
    EXPECT_EQ(requests[4].path, "/dso/event");
    EXPECT_EQ(runtime::toJsonText(*runtime::parseJson(requests[4].body)).value_or(""),
              R"({"data":7,"event":"level_up"})");
    EXPECT_EQ(events_, std::vector<std::string>(5, "synced"));
}

TEST_F(DeviceSharedObjectTest, DesktopSkipsTheFetchButLaterFlushesStillPost) {
    server_.script("/dso/", ScriptedReply::text(R"({"subObjects":{"k":"v"}})"));
    DeviceSharedObject::prefetch("dev-desk", "pkg", "desktop");
    // The desktop context goes offline inside prefetch, so this flag is the only sign of it: the
    // listeners added next hear nothing.
    EXPECT_TRUE(DeviceSharedObject::instance->offline());  // before anyone could listen
    listen();
    pumpFor(50);
    EXPECT_EQ(server_.requestCount(), 0u);
    harness_.advance(DeviceSharedObject::kTimeoutMs + 1);
    // Since no fetch went out, no time-out may fire for it either.
    EXPECT_TRUE(events_.empty());

    (void)DeviceSharedObject::instance->flush();
    // Being offline does not stop a later post, and its reply is merged like that of a fetch.
    ASSERT_TRUE(eventsReach(1));
    EXPECT_EQ(events_, std::vector<std::string>{"synced"});
    EXPECT_EQ(server_.requests().at(0).method, "POST");
    EXPECT_EQ(server_.requests().at(0).header("dso-ctx"), "desktop");
    EXPECT_EQ(stored("k").toString(), "v");
}

TEST_F(DeviceSharedObjectTest, KeysTheDeviceChangedMeanwhileKeepTheDevicesValue) {
    // Three keys with the same old value meet three fates: k is changed, gone is erased and u is
    // left alone while the fetch is under way.
    auto left = runtime::SharedStore::getLocal("dev-s");
    left->data().set("k", "old");
    left->data().set("u", "old");
    left->data().set("gone", "old");
    ASSERT_EQ(left->flush(), runtime::FlushStatus::Flushed);

    auto slow = ScriptedReply::text(
        R"({"subObjects":{"k":"server","u":"server","gone":"server","new":"server"}})");
    // Leaves time to change the bag before the reply is merged.
    slow.delayMs = 300;
    server_.script("/dso/", slow);
    open("dev-s", "amazon");
    auto bag = DeviceSharedObject::instance->data();
    bag.set("k", "mine");  // after the fetch went out
    (void)bag.erase("gone");
    ASSERT_TRUE(eventsReach(1));
    EXPECT_EQ(stored("k").toString(), "mine");
    // Erasing counts as a change, so the reply must not bring the key back. Untouched and unknown
    // keys take the server's value.
    EXPECT_TRUE(stored("gone").isUndefined());
    EXPECT_EQ(stored("u").toString(), "server");
    EXPECT_EQ(stored("new").toString(), "server");
}

TEST_F(DeviceSharedObjectTest, ALaterReplyStillWinsOverAnEarlierMergedOne) {
    // The fetch answers late; a post answers first. The fetch's value for k then replaces the
    // post's: that change was the server's, not the device's.
    auto late = ScriptedReply::text(R"({"subObjects":{"k":"from fetch"}})");
    late.delayMs = 400;
    server_.script("/dso/", late);
    open("dev-w", "amazon");
    // The fetch must have picked up the late reply before the next one is scripted, or it could be
    // answered with the quick one.
    ASSERT_TRUE(requestsArrive(1));
    auto quick = ScriptedReply::text(R"({"subObjects":{"k":"from post"}})");
    server_.script("/dso/", quick);
    DeviceSharedObject::instance->setDirty("");
    ASSERT_TRUE(eventsReach(1));
    EXPECT_EQ(stored("k").toString(), "from post");
    // Both replies are merged in order of arrival, so the fetch, sent first but answered last,
    // decides the final value.
    ASSERT_TRUE(eventsReach(2));
    EXPECT_EQ(stored("k").toString(), "from fetch");
}

TEST_F(DeviceSharedObjectTest, ClosedPortGoesOfflineAtOnceAndOnlyOnce) {
    std::string closedUrl;
    {
        // The server lives just long enough to give a port; once it is gone, a connection to that
        // address is refused.
        qvtest::LoopbackServer gone;
        closedUrl = gone.url("/");
    }
    ASSERT_TRUE(setServicesBaseUrl(closedUrl));
    const auto store = open("dev-c", "amazon");
    ASSERT_TRUE(eventsReach(1));
    EXPECT_EQ(events_, std::vector<std::string>{"offline"});
    // The prefix is 20 characters long, so a longer line means that some error text follows it.
    EXPECT_TRUE(std::any_of(debugLines_.begin(), debugLines_.end(), [](const std::string& l) {
        return l.starts_with("DSO: IO Error event:") && l.size() > 20;
    }));
    (void)store->flush();  // fails as well, and raises nothing more
    pumpFor(100);
    harness_.advance(DeviceSharedObject::kTimeoutMs + 1);
    // Neither the failed flush nor the passed time-out adds a second "offline" event.
    EXPECT_EQ(events_, std::vector<std::string>{"offline"});
    // The load error ended the wait, so the timer must not report as well.
    EXPECT_FALSE(debugHas("Manual Timeout triggered.  DSO if offline."));
}

TEST_F(DeviceSharedObjectTest, SilenceEndsAfterTwentySecondsAndALateReplyIsStillMerged) {
    auto late = ScriptedReply::text(R"({"subObjects":{"k":"late"}})");
    late.delayMs = 300;
    server_.script("/dso/", late);
    open("dev-t", "amazon");
    ASSERT_TRUE(requestsArrive(1));
    // Stops one millisecond short of the limit, so the next step of 1 lands exactly on it and pins
    // the moment the time-out fires.
    harness_.advance(DeviceSharedObject::kTimeoutMs - 1);
    EXPECT_TRUE(events_.empty());
    harness_.advance(1);
    EXPECT_EQ(events_, std::vector<std::string>{"offline"});
    EXPECT_TRUE(debugHas("Manual Timeout triggered.  DSO if offline."));
    // The time-out does not cancel the request: its reply still comes in and is merged.
    ASSERT_TRUE(eventsReach(2));
    EXPECT_EQ(events_, (std::vector<std::string>{"offline", "synced"}));
    EXPECT_EQ(stored("k").toString(), "late");
    // The late merge raises "synced" but does not take back the offline flag, so the two are not
    // opposites.
    EXPECT_TRUE(DeviceSharedObject::instance->offline());
}

TEST_F(DeviceSharedObjectTest, AnEmptyDeviceIdKeepsTheBagInMemory) {
    server_.scriptDefault(ScriptedReply::text(R"({"subObjects":{}})"));
    const auto store = open("", "amazon");
    store->data().set("k", "v");
    // Each call to data() reaches the same bag, which matters here because no file could bring the
    // value back.
    EXPECT_EQ(store->data().get("k").toString(), "v");  // one live bag
    (void)store->flush();
    ASSERT_TRUE(requestsArrive(2));
    // The flush does not wait for the fetch, so the method tells the two requests apart and not
    // their position.
    for (const auto& request : server_.requests()) {  // the fetch and the post, in any order
        EXPECT_EQ(request.header("dso-juto"), "");
        if (request.method == "POST") {
            EXPECT_EQ(request.body, R"({"k":"v"})");
        }
    }
    // Nothing went to a local store, not even the one of a device without an id extension.
    EXPECT_FALSE(std::filesystem::exists(runtime::SharedStore::fileFor("unknown", {})));
    // An empty id must not fall back to the name "unknown", or devices without an id would leave a
    // bag on disk.
    EXPECT_FALSE(runtime::SharedStore::getLocal("unknown")->data().has("k"));
    // A second store for the empty id shares the bag and fetches nothing.
    DeviceSharedObject::prefetch("", "", "amazon");
    EXPECT_EQ(stored("k").toString(), "v");
    pumpFor(50);
    // Still the fetch and the post from before: the second prefetch sent nothing.
    EXPECT_EQ(server_.requestCount(), 2u);
}

TEST_F(DeviceSharedObjectTest, ASecondStoreForTheSameDeviceSharesTheFirst) {
    server_.scriptDefault(ScriptedReply::text(R"({"subObjects":{}})"));
    open("dev-2", "amazon");
    ASSERT_TRUE(eventsReach(1));
    DeviceSharedObject::instance->data().set("mine", "1");
    // Holding the old store keeps it alive, so the comparison below is between two living objects.
    const auto first = DeviceSharedObject::instance;
    DeviceSharedObject::prefetch("dev-2", "", "amazon");
    EXPECT_NE(DeviceSharedObject::instance, first);
    // A new object but the same bag: the key was never flushed by the test, yet the second store
    // sees it.
    EXPECT_EQ(stored("mine").toString(), "1");
    pumpFor(50);
    // The one request is the fetch of the first store.
    EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(DeviceSharedObjectTest, AFlushAskedForByAModuleOutlivesItsUnload) {
    // The desktop context sends no fetch, so the flush below is the only request and takes the
    // scripted reply.
    DeviceSharedObject::prefetch("dev-o", "", "desktop");
    listen();
    auto slow = ScriptedReply::text(R"({"subObjects":{"k":"v"}})");
    slow.delayMs = 100;
    server_.script("/dso/", slow);
    const auto module = runtime::newOwnerId();
    {
        runtime::OwnerScope scope(module);  // an overlay action of a game module
        (void)DeviceSharedObject::instance->flush();
    }
    // Runs while the reply is still 100 ms away. A request or listener tied to the module would be
    // removed here, and the event awaited next would never come.
    runtime::purgeOwner(module);
    ASSERT_TRUE(eventsReach(1));
    EXPECT_EQ(stored("k").toString(), "v");
}

TEST_F(DeviceSharedObjectTest, DumpFlagsAndRefusedOperations) {
    DeviceSharedObject::prefetch("dev-5", "", "desktop");
    const auto store = DeviceSharedObject::instance;
    store->data().set("a", "1");
    store->data().set("on", "true");
    store->data().set("json", true);
    // Removes what prefetch may have written, so that the dump can be compared as a whole.
    debugLines_.clear();
    store->dump();
    // The dump lists keys in alphabetical order, not in the order they were set: json was set last
    // but comes before on.
    EXPECT_EQ(debugLines_,
              (std::vector<std::string>{"Dump--------------", "a: 1", "json: true", "on: true"}));
    // A flag is set only when its value is the string "true".
    EXPECT_TRUE(DeviceSharedObject::isFlagSet("on"));
    EXPECT_FALSE(DeviceSharedObject::isFlagSet("json"));  // a JSON true is no flag
    EXPECT_FALSE(DeviceSharedObject::isFlagSet("a"));
    EXPECT_FALSE(DeviceSharedObject::isFlagSet("none"));
    try {
        store->connect();
        // Reached only when connect() returns normally; FAIL then leaves the test.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "connect() is unavailable for the DeviceSharedObject class");
    }
    try {
        store->send();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "send() is unavailable for the DeviceSharedObject class");
    }
    // The instance is static, so the test has to empty it by hand to reach the case without a
    // store.
    DeviceSharedObject::instance.reset();
    EXPECT_FALSE(DeviceSharedObject::isFlagSet("on"));  // no store: every key absent
}

}  // namespace
}  // namespace services::testing
