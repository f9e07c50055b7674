#include "services/DeviceSharedObject.h"

#include <gtest/gtest.h>

#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Json.h"
#include "runtime/storage/SharedStore.h"
#include "testing/StageHarness.h"

namespace services {
namespace {

class DeviceSharedObjectTest : public ::testing::Test {
  protected:
    DeviceSharedObjectTest() {
        DeviceSharedObject::resetForTests();
        runtime::SharedStore::resetForTests();
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines_.emplace_back(l); });
    }
    ~DeviceSharedObjectTest() override {
        hostbase::setDebugLineSink(previous_);
        DeviceSharedObject::resetForTests();
        runtime::SharedStore::resetForTests();
    }
    void listen() {
        DeviceSharedObject::instance->addEventListener(
            DeviceSharedObject::EVENT_SYNCED,
            [this](runtime::Event&) { events_.push_back("synced"); });
        DeviceSharedObject::instance->addEventListener(
            DeviceSharedObject::EVENT_OFFLINE,
            [this](runtime::Event&) { events_.push_back("offline"); });
    }
    // Answers every request `delayMs` later with the reply.
    void serve(std::string reply, double delayMs) {
        DeviceSharedObject::setTransport(
            [this, reply, delayMs](const DeviceSharedObject::Request& r,
                                   DeviceSharedObject::Reply ok, DeviceSharedObject::Failure) {
                requests_.push_back(r);
                runtime::Loop::current().callLater(delayMs, [ok, reply] { ok(reply); });
            });
    }

    runtime::testing::StageHarness harness_;
    hostbase::DebugLineSink previous_;
    std::vector<std::string> lines_;
    std::vector<std::string> events_;
    std::vector<DeviceSharedObject::Request> requests_;
};

TEST_F(DeviceSharedObjectTest, DesktopGoesOfflineInsidePrefetch) {
    serve("{}", 10);
    DeviceSharedObject::prefetch("dev-desktop", "pkg", "desktop");
    EXPECT_TRUE(DeviceSharedObject::instance->offline());
    EXPECT_TRUE(requests_.empty());
    listen();
    harness_.advance(DeviceSharedObject::kTimeoutMs + 1);
    EXPECT_TRUE(events_.empty());  // offline once, before anyone listened
}

TEST_F(DeviceSharedObjectTest, FetchCarriesTheHeadersAndMergesTheReply) {
    serve(R"({"subObjects":{"k":"v"},"serverSettings":{"rate":3},"packageNames":["a",2]})", 50);
    DeviceSharedObject::prefetch("dev-1", "com.pkg", "nookhub");
    listen();
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].method, "GET");
    EXPECT_EQ(requests_[0].headers,
              (std::vector<std::pair<std::string, std::string>>{
                  {"dso-juto", "dev-1"}, {"dso-package", "com.pkg"}, {"dso-ctx", "nookhub"}}));
    harness_.advance(50);
    EXPECT_EQ(events_, (std::vector<std::string>{"synced"}));
    const auto data = DeviceSharedObject::instance->data();
    EXPECT_EQ(data.get("k").toString(), "v");
    EXPECT_EQ(data.get("s.rate").toNumber(), 3);
    EXPECT_EQ(runtime::toJsonText(data.get("s:packageNames")).value_or(""), R"(["a","2"])");
    EXPECT_TRUE(DeviceSharedObject::instance->synced());
    // The time-out was stopped by the reply.
    harness_.advance(DeviceSharedObject::kTimeoutMs);
    EXPECT_EQ(events_, (std::vector<std::string>{"synced"}));
}

TEST_F(DeviceSharedObjectTest, RepliesTable) {
    struct Case {
        const char* reply;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {R"({"subObjects":{}})", {"synced"}},
        {"not json", {"synced"}},
        {"null", {"synced"}},
        {R"({"error":"no keys"})", {}},  // neither event; the time-out is stopped all the same
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        events_.clear();
        serve(c.reply, 10);
        DeviceSharedObject::prefetch("dev-r" + std::to_string(n++), "", "amazon");
        listen();
        harness_.advance(DeviceSharedObject::kTimeoutMs + 20);
        EXPECT_EQ(events_, c.events);
    }
}

TEST_F(DeviceSharedObjectTest, WithoutServerGoesOfflineOnce) {
    DeviceSharedObject::prefetch("dev-2", "", "amazon");
    listen();
    harness_.advance(DeviceSharedObject::kTimeoutMs + 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"offline"}));
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), "DSO: IO Error event:no store server"),
              lines_.end());
}

TEST_F(DeviceSharedObjectTest, TimeoutWithoutReply) {
    DeviceSharedObject::setTransport([](auto&, auto, auto) {});  // never answers
    DeviceSharedObject::prefetch("dev-3", "", "amazon");
    listen();
    harness_.advance(DeviceSharedObject::kTimeoutMs - 1);
    EXPECT_TRUE(events_.empty());
    harness_.advance(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"offline"}));
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), "Manual Timeout triggered.  DSO if offline."),
              lines_.end());
}

TEST_F(DeviceSharedObjectTest, FlushPostsLocalKeysOnlyAndSecondStoreSharesTheFirst) {
    serve(R"({"subObjects":{}})", 10);
    DeviceSharedObject::prefetch("dev-4", "", "amazon");
    auto data = DeviceSharedObject::instance->data();
    data.set("mine", "1");
    data.set("s.server", "2");
    data.set("s:packageNames", runtime::Value::list());
    EXPECT_EQ(DeviceSharedObject::instance->flush(), "flushed");
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(requests_[1].method, "POST");
    EXPECT_EQ(requests_[1].body, R"({"mine":"1"})");

    DeviceSharedObject::prefetch("dev-4", "", "amazon");
    EXPECT_EQ(requests_.size(), 2u);  // no second fetch
    EXPECT_EQ(DeviceSharedObject::instance->data().get("mine").toString(), "1");
}

TEST_F(DeviceSharedObjectTest, DumpWritesEveryKey) {
    DeviceSharedObject::prefetch("dev-5", "", "desktop");
    DeviceSharedObject::instance->data().set("a", "1");
    lines_.clear();
    DeviceSharedObject::instance->dump();
    EXPECT_EQ(lines_, (std::vector<std::string>{"Dump--------------", "a: 1"}));
}

}  // namespace
}  // namespace services
