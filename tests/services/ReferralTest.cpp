/*
 * Drives the referral report from the extension's answers to the requests that reach a loopback
 * server. A test installs a fake extension, scripts the server's replies, and lets reports() run
 * the referral and collect what arrived. Two destinations share one stored record: "vyk" is
 * reported at the install path, and "appebee" at the partner path when the referral tag matches.
 * The record decides what a later run still sends, so tests either wipe it or reload it on
 * purpose. The remaining tests cover the getters' fallback values and the in-memory log.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/ReferralExtension.h"
#include "services/ReferralTransmitter.h"
#include "testing/FakeExtension.h"

namespace services::testing {
namespace {

using qvtest::ScriptedReply;
using runtime::Value;

// Reports for "vyk" arrive here, whatever the tag.
constexpr const char* kInstall = "/api/logInstall";
// Reports for "appebee" arrive here, and only when the referral tag is "appebee".
constexpr const char* kPartner = "/web_services/google_play_notification.php";

// Request counts run from the start of the server, which lives as long as the test;
// resetServices() does not set them back.
class ReferralTest : public ServicesFixture {
  protected:
    // The base fixture redirects only the services address and leaves the partner address at its
    // reset state, so it has to be pointed at the loopback server here. resetServices() undoes
    // both, which is why the loops below set them again.
    ReferralTest() { EXPECT_TRUE(setReferralPartnerBaseUrl(server_.url("/"))); }
    // The referral extension answering as a device would.
    std::shared_ptr<runtime::FakeExtension> device(const char* tag, const char* rawReferrer) {
        // The fake goes on answering when a test drops the returned pointer.
        auto fake = runtime::FakeExtension::install(ReferralExtension::kExtensionId);
        fake->reply("getDeviceID", "A1B2C3D4-00000001");
        fake->reply("getPackageName", "air.com.quillvane.pack");
        fake->reply("getReferralTag", tag);
        runtime::ValueList referrer;
        // A referrer travels as a flat list of alternating names and values. Without a raw
        // referrer the list stays empty, which is an answer and not a failure.
        if (rawReferrer) referrer = {Value("raw_referrer"), Value(rawReferrer)};
        fake->reply("getReferral", Value(referrer));
        return fake;
    }
    // Runs the referral and waits for the reports (and for no more).
    std::vector<qvtest::RecordedRequest> reports(std::size_t expected) {
        // The expected count is a total since the server started, not the number of new requests.
        // The wait ends as soon as that many have arrived; the pump after it lets a surplus
        // request show up and lets replies be handled before confirmed() is asked.
        ReferralExtension::run("googleplay");
        EXPECT_TRUE(requestsArrive(expected));
        pumpFor(100);
        return server_.requests();
    }
    static bool confirmed(const char* destination) {
        return ReferralTransmitter::confirmed(destination);
    }
};

// The first encoding turns "=" into %3D and "&" into %26; the form encoding then turns each "%"
// into %25, so "=" travels as %253D. The ref_ variables skip the first step and come back as raw
// text after one decoding.
TEST_F(ReferralTest, ReportIsEncodedTwiceButItsRefVariablesOnce) {
    const std::string raw = "utm_source=appebee&utm_term=a b=c/ü";
    auto fake = device("appebee", raw.c_str());
    // Replaces the one-pair answer set by device(), so that two ref_ variables have to be sent.
    fake->reply("getReferral", Value(runtime::ValueList{Value("raw_referrer"), Value(raw),
                                                        Value("utm_source"), Value("appebee")}));
    const auto requests = reports(2);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(request.method, "POST");
        // One form decoding leaves the five report values still percent-encoded.
        const auto form = runtime::decodeForm(request.body);
        // Dots, hyphens, letters and digits are left alone by percent encoding, so these values
        // look the same after one decoding or two.
        EXPECT_EQ(decoded(form, "package_name"), "air.com.quillvane.pack");
        EXPECT_EQ(decoded(form, "device_id"), "A1B2C3D4-00000001");
        EXPECT_EQ(decoded(form, "referral_tag"), "appebee");
        EXPECT_EQ(decoded(form, "referral_data"),
                  "utm_source%3Dappebee%26utm_term%3Da%20b%3Dc%2F%C3%BC");
        EXPECT_EQ(decoded(form, "context"), "googleplay");
        EXPECT_EQ(decoded(form, "ref_raw_referrer"), raw);
        EXPECT_EQ(decoded(form, "ref_utm_source"), "appebee");
        // On the wire each percent sign of the first encoding is encoded once more.
        EXPECT_NE(request.body.find("referral_data=utm_source%253Dappebee%2526"),
                  std::string::npos);
    }
    // The two reports may arrive in either order, so each path is looked for in both places.
    EXPECT_TRUE(requests[0].path == kInstall || requests[1].path == kInstall);
    EXPECT_TRUE(requests[0].path == kPartner || requests[1].path == kPartner);
}

// Only "appebee" adds the partner report. An empty tag and the text "null" both go out as an empty
// tag, to the install path alone.
TEST_F(ReferralTest, TheTagChoosesTheDestinations) {
    struct Case {
        const char* tag;
        std::size_t reports;
        const char* sentTag;
    };
    for (const auto& c : {Case{"appebee", 2, "appebee"}, Case{"other", 1, "other"}, Case{"", 1, ""},
                          Case{"null", 1, ""}}) {
        SCOPED_TRACE(c.tag);
        // Also clears the stored record, so that no earlier case can hold back a report of this
        // one.
        resetServices();
        ASSERT_TRUE(setServicesBaseUrl(server_.url("/")));
        ASSERT_TRUE(setReferralPartnerBaseUrl(server_.url("/")));
        // Earlier cases have left their requests on the server. After the first case sent two, the
        // second starts from 2 and waits for a total of 3.
        const auto before = server_.requestCount();
        device(c.tag, nullptr);
        const auto requests = reports(before + c.reports);
        ASSERT_EQ(requests.size(), before + c.reports);
        const auto& last = requests.back();
        EXPECT_EQ(decoded(runtime::decodeForm(last.body), "referral_tag"), c.sentTag);
        // A missing field would read "<absent>", so this shows that the field is sent, with
        // nothing in it.
        EXPECT_EQ(decoded(runtime::decodeForm(last.body), "referral_data"), "");
        // With two reports either path may come last, so the path is checked only for a single
        // one.
        if (c.reports == 1) {
            EXPECT_EQ(last.path, kInstall);
        }
    }
}

// "vyk" is confirmed by the exact body "true" together with a success status; even a trailing line
// break spoils it. For "appebee" the body does not count: an empty 200 or a 204 is enough, while a
// redirect without a target, a 503 or a dropped connection is not.
TEST_F(ReferralTest, WhatConfirmsAReport) {
    struct Case {
        const char* name;
        const char* destination;
        ScriptedReply reply;
        bool confirms;
    };
    auto redirectWithoutTarget = ScriptedReply::text("ok", 302);
    const Case cases[] = {
        {"the expected text", "vyk", ScriptedReply::text("true"), true},
        {"with a line break", "vyk", ScriptedReply::text("true\n"), false},
        {"with a blank before", "vyk", ScriptedReply::text(" true"), false},
        {"anything else", "vyk", ScriptedReply::text("false"), false},
        {"true on an error status", "vyk", ScriptedReply::text("true", 500), false},
        {"the partner's empty reply", "appebee", ScriptedReply::text(""), true},
        {"the partner's no content", "appebee", ScriptedReply::text("", 204), true},
        {"the partner's redirect without a target", "appebee", redirectWithoutTarget, false},
        {"the partner's error page", "appebee", ScriptedReply::text("<html>", 503), false},
        {"the partner's dropped connection", "appebee", ScriptedReply::drop(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "vyk" confirmation of the first case would stay in the record, its
        // report would not be sent again, and the wait for two requests would fail.
        resetServices();
        ASSERT_TRUE(setServicesBaseUrl(server_.url("/")));
        ASSERT_TRUE(setReferralPartnerBaseUrl(server_.url("/")));
        // Both paths give the same reply, as the tag makes both reports go out; only the
        // destination named in the case is judged.
        server_.script(kInstall, c.reply);
        server_.script(kPartner, c.reply);
        device("appebee", nullptr);
        (void)reports(server_.requestCount() + 2);
        EXPECT_EQ(confirmed(c.destination), c.confirms);
    }
}

// Resetting the store without clearing the record stands for a restart: what was saved is loaded
// again. The totals are therefore 2 after the first run, 3 after the second and still 3 after the
// third.
TEST_F(ReferralTest, AConfirmedDestinationIsNeverSentAgain) {
    server_.script(kInstall, ScriptedReply::text("true"));
    server_.script(kPartner, ScriptedReply::text("not now", 503));
    device("appebee", nullptr);
    EXPECT_EQ(reports(2).size(), 2u);
    EXPECT_TRUE(confirmed("vyk"));
    EXPECT_FALSE(confirmed("appebee"));

    // The next start: the record holds "vyk" only, so the partner is tried again.
    runtime::SharedStore::resetForTests();
    server_.script(kPartner, ScriptedReply::text("thanks"));
    const auto requests = reports(3);
    ASSERT_EQ(requests.size(), 3u);
    // The first two requests belong to the first run, so index 2 is the retry.
    EXPECT_EQ(requests[2].path, kPartner);
    EXPECT_TRUE(confirmed("appebee"));

    runtime::SharedStore::resetForTests();
    EXPECT_EQ(reports(3).size(), 3u);  // both confirmed: nothing more
}

// The fixture has emptied the extension registry and nothing is installed here, so the run has to
// end without a request and without a "vyk" entry in the record.
TEST_F(ReferralTest, WithoutTheExtensionNothingIsSent) {
    ReferralExtension::run("googleplay");
    pumpFor(100);
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_FALSE(
        runtime::SharedStore::getLocal(ReferralTransmitter::kRecordName)->data().has("vyk"));
    EXPECT_EQ(ReferralExtension::getDeviceID(), "x0000000-00000000");
}

// Each getter tells a missing extension from one whose call fails, for example "unknown(1)"
// against "unknown(2)" for the package name. A missing extension is not remembered: the same
// getters reach the fake once it is installed.
TEST_F(ReferralTest, FallbacksOfTheExtensionsAnswers) {
    EXPECT_EQ(ReferralExtension::getDeviceID(), "x0000000-00000000");
    EXPECT_EQ(ReferralExtension::getPackageName(), "unknown(1)");
    EXPECT_EQ(ReferralExtension::getReferralTag(), "");
    EXPECT_TRUE(ReferralExtension::getReferral() == Value(false));

    auto fake = runtime::FakeExtension::install(ReferralExtension::kExtensionId);
    for (const char* f : {"getDeviceID", "getPackageName", "getReferralTag", "getReferral"})
        fake->fail(f, "broken");
    EXPECT_EQ(ReferralExtension::getDeviceID(), "x100000-00000000");
    EXPECT_EQ(ReferralExtension::getPackageName(), "unknown(2)");
    EXPECT_EQ(ReferralExtension::getReferralTag(), "unknown(2)");
    EXPECT_EQ(runtime::toJsonText(ReferralExtension::getReferral()).value_or(""),
              R"({"transmitted":"false"})");
    // An answer of the wrong type counts as a failed one here, whereas the numeric device id below
    // gives an empty text and not the failure value.
    fake->reply("getReferral", "not a list");
    EXPECT_EQ(runtime::toJsonText(ReferralExtension::getReferral()).value_or(""),
              R"({"transmitted":"false"})");
    fake->reply("getDeviceID", Value(12));
    EXPECT_EQ(ReferralExtension::getDeviceID(), "");  // no text: absent

    // A failed referrer still reports, with its one variable.
    fake->reply("getReferralTag", "");
    fake->fail("getReferral", "broken");
    // The getters above send nothing, so this run's report is the first request the server sees.
    const auto requests = reports(1);
    ASSERT_EQ(requests.size(), 1u);
    const auto form = runtime::decodeForm(requests[0].body);
    EXPECT_EQ(decoded(form, "ref_transmitted"), "false");
    EXPECT_EQ(decoded(form, "package_name"), "unknown(2)");  // kept by the first encoding
}

// Lines logged while logging is off are lost, not held back until it is switched on.
TEST_F(ReferralTest, TheInMemoryLogRecordsOnlyWhileOn) {
    ReferralExtension::log({Value("dropped")});
    EXPECT_EQ(ReferralExtension::getLog(), "");
    ReferralExtension::setLoggingEnabled(true);
    device("", nullptr);
    server_.script(kInstall, ScriptedReply::text("true"));
    (void)reports(1);
    // Both transmitters start before the reply to the first one is handled, so the storage line
    // comes last. The empty tag leaves two spaces before "vs". The texts are compared letter by
    // letter, spelling included.
    EXPECT_EQ(ReferralExtension::getLog(),
              "Running transmitter for vyk\nRunning transmitter for appebee\n"
              "Referral tag mismatch:  vs appebee for appebee\nSuccesful storage for vyk");
    // The argument limits the log to its newest lines and also cuts the stored log: of the four
    // lines only the last survives.
    EXPECT_EQ(ReferralExtension::getLog(1), "Succesful storage for vyk");
    EXPECT_EQ(ReferralExtension::getLog(), "Succesful storage for vyk");  // dropped for good
}

}  // namespace
}  // namespace services::testing
