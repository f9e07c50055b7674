/*
 * Checks the helper calls that reach native code, and the checksums and device ids built on them.
 * A fake extension is installed under the wrapper's own id, told what to reply or to fail, and
 * then read back for the calls it received. Many tests run the same call in three states, with no
 * extension, with a usable answer and with a failure, because the result differs from one function
 * to the next. The device id tests also go through a file in app storage, which serves when the
 * native id cannot be had.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/time/Random.h"
#include "services/Adler.h"
#include "services/CRC32.h"
#include "services/JUTO.h"
#include "services/PackageInfo.h"
#include "services/WrapperTools.h"
#include "testing/FakeExtension.h"

namespace services::testing {
namespace {

using runtime::Value;

using NativeToolsTest = ServicesFixture;

TEST_F(NativeToolsTest, DeviceIdAndPackageNameWithoutWithAndFailingExtension) {
    struct Case {
        const char* name;
        // The two kinds of bad answer are kept apart, a call that fails and one that returns
        // something other than text, though both must end as an empty string.
        std::optional<Value> answer;  // none: the call fails
        const char* expected;
    };
    EXPECT_EQ(JUTO::getJUTO(), "unknown");
    EXPECT_EQ(JUTO::getPackageName(), "unknown");
    JUTO::logcat({Value("no extension")});  // nothing happens
    const auto fake = runtime::FakeExtension::install(JUTO::kExtensionId);
    for (const auto& c : {Case{"text", Value("dev-42"), "dev-42"}, Case{"no text", Value(42), ""},
                          Case{"failing", std::nullopt, ""}}) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"getJUTO", "getPackageName"}) {
            if (c.answer)
                fake->reply(f, *c.answer);
            else
                fake->fail(f, "broken");
        }
        EXPECT_EQ(JUTO::getJUTO(), c.expected);
        EXPECT_EQ(JUTO::getPackageName(), c.expected);
    }
    // logcat goes out under the native name "log", with its values as separate arguments and not
    // joined into one.
    JUTO::logcat({Value("a"), Value(2)});
    EXPECT_EQ(fake->calls().back().function, "log");
    EXPECT_EQ(fake->calls().back().args.size(), 2u);
    // One entry after many calls: the context is created once and then used again.
    EXPECT_EQ(fake->contextTypes(), std::vector<std::string>{"JUTOExtension"});
}

TEST_F(NativeToolsTest, InstalledPackageList) {
    // An empty optional means there is no extension to ask. Further down, an empty reply gives a
    // list with nothing in it, and callers must not mix up the two.
    EXPECT_FALSE(WrapperTools::getInstalledPackageIDs());
    EXPECT_FALSE(WrapperTools::getInstalledPackageLabels());
    const auto fake = runtime::FakeExtension::install(WrapperTools::kExtensionId);
    // 8 characters, well formed, yet skipped; 10 without a tab kept with no label; an empty
    // label; fields after the second ignored.
    fake->reply("getInstalledPackages",
                "abc\tLabl\ncom.a.b.cd\ncom.e.f.gh\t\ncom.i.j.kl\tGame\textra\nshort");
    EXPECT_EQ(WrapperTools::getInstalledPackageIDs(),
              (std::vector<std::string>{"com.a.b.cd", "com.e.f.gh", "com.i.j.kl"}));
    // Rows without a tab add no label, so three packages give two labels. The ids and labels
    // therefore do not line up by index; use getInstalledPackages to pair them.
    EXPECT_EQ(WrapperTools::getInstalledPackageLabels(), (std::vector<std::string>{"", "Game"}));
    const auto packages = WrapperTools::getInstalledPackages();
    ASSERT_TRUE(packages);
    ASSERT_EQ(packages->size(), 3u);
    EXPECT_FALSE((*packages)[0].label);
    EXPECT_EQ((*packages)[2].label, "Game");

    fake->reply("getInstalledPackages", "");
    EXPECT_EQ(WrapperTools::getInstalledPackageIDs(), std::vector<std::string>{});  // not absent
    // Only a missing extension is answered quietly. A reply that is not text, or a failing call,
    // throws.
    fake->reply("getInstalledPackages", Value(3));
    EXPECT_THROW(WrapperTools::getInstalledPackageIDs(), std::exception);
    fake->fail("getInstalledPackages", "broken");
    EXPECT_THROW(WrapperTools::getInstalledPackageLabels(), std::exception);
}

// The row parser has no minimum length: "com.x" is accepted here, while the list reader above
// drops rows that short.
TEST_F(NativeToolsTest, PackageRows) {
    const auto p = PackageInfo::parseFromTabbedRow("com.x\tX Game\tmore");
    EXPECT_EQ(p.packageId, "com.x");
    EXPECT_EQ(p.label, "X Game");
    EXPECT_FALSE(PackageInfo::parseFromTabbedRow("com.x").label);
}

TEST_F(NativeToolsTest, HashedDeviceIdAndItsChecksums) {
    // The id is the CRC-32 and the Adler-32 of the text, each as eight upper-case hex digits. For
    // "abc" the Adler sums are 1+97+98+99 = 295 = 0x0127 and 98+196+295 = 589 = 0x024D, which
    // gives 024D0127. Empty text leaves both at their start values, 0 and 1.
    EXPECT_EQ(WrapperTools::hashedDeviceId("abc"), "352441C2-024D0127");
    EXPECT_EQ(WrapperTools::hashedDeviceId(""), "00000000-00000001");
    CRC32 crc;
    // Writing in pieces must give the same sum as "abc" in one go, the first half of the id above.
    crc.writeString("ab");
    crc.writeString("c");
    EXPECT_EQ(crc.getValue(), 0x352441C2u);
    crc.reset();
    EXPECT_EQ(crc.getValue(), 0u);
    const std::string text = "xxabcxx";
    const auto bytes = runtime::bytesOf(text);
    const auto abc = Adler::stringChecksum("abc");
    // The arguments are the start and the length: from index 2, three bytes, which is the "abc"
    // inside the text.
    EXPECT_EQ(Adler::checkSum(bytes, 2, 3), abc);
    EXPECT_EQ(Adler::checkSum(runtime::bytesOf("abc"), 0, 0), abc);    // 0: up to the end
    EXPECT_EQ(Adler::checkSum(runtime::bytesOf("xabc"), 1, 99), abc);  // cut at the end
    EXPECT_EQ(Adler::checkSum(bytes, 99), 1u);                         // moved to the end
}

TEST_F(NativeToolsTest, DeviceIdFromTheAndroidIdOrTheUniqueIdFile) {
    // The unique id made below is random, and a fixed seed keeps the run repeatable.
    runtime::seedRandom(7);
    const auto fake = runtime::FakeExtension::install(WrapperTools::kExtensionId);
    fake->reply("getAndroidID", "abc");
    EXPECT_EQ(WrapperTools::getDeviceID(), "352441C2-024D0127");

    // Without an Android id: a unique id file of 2 characters is replaced.
    fake->fail("getAndroidID", "none");
    ASSERT_TRUE(runtime::AppStorage::write(WrapperTools::kUniqueIdFile, "ab"));
    // The call both returns the new id and stores it. It has to be stored, or the hashed device id
    // would change with each call.
    const std::string made = WrapperTools::uniqueId();
    EXPECT_GE(made.size(), 128u);
    EXPECT_EQ(made.find('.'), std::string::npos);
    EXPECT_EQ(runtime::AppStorage::read(WrapperTools::kUniqueIdFile), made);
    EXPECT_EQ(WrapperTools::getDeviceID(), WrapperTools::hashedDeviceId(made));
    // One of 3 characters is kept.
    ASSERT_TRUE(runtime::AppStorage::write(WrapperTools::kUniqueIdFile, "xyz"));
    // The deprecated call takes the same way as getDeviceID, including the hash and the file, and
    // adds a trace line.
    EXPECT_EQ(WrapperTools::getAndroidID(), WrapperTools::hashedDeviceId("xyz"));
    EXPECT_TRUE(traceHas("getAndroidID has been deprecated, please use getDeviceID instead."));
}

TEST_F(NativeToolsTest, PassThroughsAndTheirFallbacks) {
    // Without the extension: fallbacks, nothing thrown.
    EXPECT_EQ(WrapperTools::getMouseX(), -1);
    EXPECT_EQ(WrapperTools::getLocaleCountry(), "");
    WrapperTools::makeToast("hi");
    WrapperTools::logDebug("t", "m");
    WrapperTools::chartBoostShowInterstitial();

    const auto fake = runtime::FakeExtension::install(WrapperTools::kExtensionId);
    fake->reply("getMouseX", 12.5);
    // An answer that is not a number becomes 0, while a missing extension or a failing call gives
    // -1.
    fake->reply("getMouseY", "no number");
    EXPECT_EQ(WrapperTools::getMouseX(), 12.5);
    EXPECT_EQ(WrapperTools::getMouseY(), 0);
    fake->fail("getMouseX", "broken");
    EXPECT_EQ(WrapperTools::getMouseX(), -1);
    // Here a failure throws, although a missing extension gives an empty string. The mouse calls
    // swallow both.
    fake->fail("getLocaleCountry", "broken");
    EXPECT_THROW(WrapperTools::getLocaleCountry(), std::exception);

    fake->clearCalls();
    WrapperTools::chartBoostShowInterstitial();
    WrapperTools::chartBoostShowInterstitial("level_end");
    WrapperTools::submitGameCircleScore("board", 7, "extra");
    WrapperTools::launchNabiStore("com.x");
    // A failing call is still recorded by the fake, so the list below can show that the toast was
    // attempted although its error is swallowed.
    fake->fail("makeToast", "broken");
    WrapperTools::makeToast("swallowed");
    // Each call is flattened to its name and arguments, so one comparison covers the order, the
    // number and the values.
    std::vector<std::string> seen;
    for (const auto& call : fake->calls()) {
        std::string line = call.function;
        for (const auto& a : call.args) line += " " + a.toString();
        seen.push_back(line);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "logDebug WrapperTools chartBoostShowInterstitial",
                  "chartBoostShowInterstitial",  // no argument for the empty name
                  "logDebug WrapperTools chartBoostShowInterstitial",
                  "chartBoostShowInterstitial level_end", "submitGameCircleScore board 7 extra",
                  "launchNabiStore com.x", "makeToast swallowed"}));
    EXPECT_TRUE(traceHas("[WrapperTools] Call submitGameCircleScore"));
    EXPECT_TRUE(traceHas("[WrapperTools] Call makeToast"));
    // Not every wrapper writes a trace line; this one passes its call on without one.
    EXPECT_FALSE(traceHas("[WrapperTools] Call launchNabiStore"));

    fake->fail("chartBoostShowInterstitial", "broken");
    fake->clearCalls();
    WrapperTools::chartBoostShowInterstitial("x");
    // After a failure the last native call is a logDebug, whose argument 0 is the tag and argument
    // 1 the message.
    EXPECT_EQ(fake->calls().back().args.at(1).toString(), "chartBoostShowInterstitial Error");
}

TEST_F(NativeToolsTest, StatusEventsOfChartBoostGoToTheDeviceLog) {
    const auto fake = runtime::FakeExtension::install(WrapperTools::kExtensionId);
    WrapperTools::initChartBoost("app", "signature");
    // Drops the calls made by the setup, so that calls()[0] below is the one caused by the event.
    fake->clearCalls();
    fake->injectStatus("didCacheInterstitial", "status");
    // The event is handled on the loop, so the clock has to move before the log call can be seen.
    harness_.advance(1);
    ASSERT_EQ(fake->callCount("logDebug"), 1);
    EXPECT_EQ(fake->calls()[0].args.at(0).toString(), "EVENT");
    EXPECT_EQ(fake->calls()[0].args.at(1).toString(), "didCacheInterstitial");
}

}  // namespace
}  // namespace services::testing
