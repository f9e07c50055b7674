/*
 * Runs extension contexts against fake native sides: creating them by id and type, calling
 * functions by name, receiving status events and disposing of them. A test installs a fake in the
 * registry, creates a context through it, then scripts the fake's answers and reads back what it
 * was asked. Status events pass through the loop, so they are heard only after the test advances
 * it.
 */
#include "runtime/extensions/ExtensionContext.h"

#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/time/Loop.h"
#include "testing/FakeExtension.h"

using runtime::ExtensionContext;
using runtime::ExtensionError;
using runtime::ExtensionRegistry;
using runtime::FakeExtension;
using runtime::Value;

namespace {

// The registry and the loop are shared between tests, so both are put back before and after each
// one; a fake left registered would make an absent extension look present.
class Extensions : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime::Loop::current().useManualClock();
        runtime::Loop::current().reset();
        ExtensionRegistry::clear();
    }
    void TearDown() override {
        ExtensionRegistry::clear();
        runtime::Loop::current().reset();
    }
};

TEST_F(Extensions, AbsentExtensionOrContextTypeFailsCleanly) {
    FakeExtension::install("com.test.present", {"Known"});
    struct Case {
        const char* id;
        const char* type;
        bool created;
    };
    // An id nobody registered and a type the extension does not know fail alike: a null context
    // and one log phrase. The last row checks that success does not log it.
    const Case cases[] = {
        {"com.quillvane.qvnotifyservice", "QVNotifyExtension", false},
        {"com.test.present", "Unknown", false},
        {"com.test.present", "Known", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.type);
        // Made anew for each row, so a message from the row before cannot satisfy this one.
        runtime::LogCapture log;
        const auto ctx = ExtensionContext::create(c.id, c.type);
        EXPECT_EQ(ctx != nullptr, c.created);
        EXPECT_EQ(log.contains("not available"), !c.created);
    }
    // Here the factory itself throws. create must catch that, log its text and return null as for
    // an absent extension.
    ExtensionRegistry::add("com.test.throws",
                           [](std::string_view) -> std::shared_ptr<runtime::ExtensionBackend> {
                               throw std::runtime_error("native side crashed");
                           });
    runtime::LogCapture log;
    EXPECT_EQ(ExtensionContext::create("com.test.throws", "X"), nullptr);
    EXPECT_TRUE(log.contains("native side crashed"));
}

TEST_F(Extensions, CallsByNameAreRecordedAndAnswered) {
    const auto fake = FakeExtension::install("com.vyk.referral");
    fake->reply("getDeviceId", "device-1");
    fake->replyWith("add", [](const runtime::ValueList& a) {
        return Value(a.at(0).toNumber() + a.at(1).toNumber());
    });
    fake->fail("broken", "no such thing");
    const auto ctx = ExtensionContext::create("com.vyk.referral", "Referral");
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->call("getDeviceId").toString(), "device-1");
    EXPECT_EQ(ctx->call("add", {2, 5}).toNumber(), 7);
    // A function without a script answers undefined, until strict mode below turns the same call
    // into an error.
    EXPECT_TRUE(ctx->call("unscripted", {"x"}).isUndefined());
    EXPECT_THROW(ctx->call("broken"), ExtensionError);
    fake->setStrict(true);
    EXPECT_THROW(ctx->call("unscripted"), ExtensionError);

    // Calls that threw are recorded as well: getDeviceId, add, unscripted, broken and the strict
    // unscripted make five.
    ASSERT_EQ(fake->calls().size(), 5u);
    EXPECT_EQ(fake->calls()[1].function, "add");
    EXPECT_EQ(fake->calls()[1].args.at(1).toNumber(), 5);
    EXPECT_EQ(fake->callCount("unscripted"), 2);
    EXPECT_EQ(fake->contextTypes(), std::vector<std::string>{"Referral"});

    ctx->dispose();
    EXPECT_EQ(fake->disposals(), 1);
    // The answer is still scripted, so the error comes from the context being disposed.
    EXPECT_THROW(ctx->call("getDeviceId"), ExtensionError);
}

TEST_F(Extensions, StatusEventsArriveOnTheLoop) {
    const auto fake = FakeExtension::install("com.test.ads");
    const auto ctx = ExtensionContext::create("com.test.ads", "Ads");
    ASSERT_TRUE(ctx);
    std::vector<std::pair<std::string, std::string>> seen;
    ctx->addEventListener("status", [&](runtime::Event& e) {
        const auto& s = static_cast<runtime::StatusEvent&>(e);
        seen.emplace_back(s.code(), s.level());
    });
    fake->injectStatus("AD_LOADED", "interstitial");
    EXPECT_TRUE(seen.empty());  // not inside the native call
    // No time needs to pass: one turn of the loop delivers what is queued.
    runtime::Loop::current().advance(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"AD_LOADED", "interstitial"}));

    // Queued before the disposal, this event is still delivered; the one injected after it is
    // dropped. That makes two in all, with LATE as the second.
    fake->injectStatus("LATE", "x");
    ctx->dispose();  // a disposed context raises nothing more
    fake->injectStatus("AFTER", "x");
    runtime::Loop::current().advance(0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, "LATE");
}

TEST_F(Extensions, ScopedRegistrationEndsWithItsScope) {
    {
        // The registration lasts as long as this object, so the closing brace takes the id out of
        // the registry without a call to clear.
        runtime::ScopedExtension scoped(
            "com.test.scoped", [](std::string_view) { return std::make_shared<FakeExtension>(); });
        EXPECT_TRUE(ExtensionRegistry::has("com.test.scoped"));
        EXPECT_TRUE(ExtensionContext::create("com.test.scoped", "Any"));
    }
    EXPECT_FALSE(ExtensionRegistry::has("com.test.scoped"));
}

}  // namespace
