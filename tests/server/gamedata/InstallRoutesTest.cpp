// Install reports through real HTTP, encoded as the client encodes them: its five own
// variables percent-encoded before the form encoding, the "ref_" ones by the form alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/net/UrlEncoding.h"
#include "tests/server/support/ServerFixture.h"

namespace {

using nlohmann::json;
using runtime::NameValueList;

// Each test fills a report, encodes it as a form body, posts it to /api/logInstall on the
// fixture's running server and reads the row back through storage. The default fields make a
// report the server keeps, so a test changes only what it studies. A report of a known install is
// answered "true" like a new one, while one that cannot be kept gets a status of 400 or more and
// leaves no row.
struct Report {
    std::string packageName = "com.quillvane.pack", deviceId = "a1b2-c3", referralTag, referralData,
                context = "googleplay";
    NameValueList referrer;  // without the "ref_" prefix
};

// The five own variables end up encoded twice: a "&" in a value becomes "%26" here and "%2526" in
// the form. The server therefore has to decode them twice to get the value back.
std::string encodeReport(const Report& r) {
    NameValueList form = {{"package_name", runtime::encodeUriComponent(r.packageName)},
                          {"device_id", runtime::encodeUriComponent(r.deviceId)},
                          {"referral_tag", runtime::encodeUriComponent(r.referralTag)},
                          {"referral_data", runtime::encodeUriComponent(r.referralData)},
                          {"context", runtime::encodeUriComponent(r.context)}};
    // These names and values get the form encoding alone. Decoding them a second time would turn a
    // literal "%41" in a referrer into "A".
    for (const auto& [k, v] : r.referrer) form.emplace_back("ref_" + k, v);
    return runtime::encodeForm(form);
}

class InstallRoutes : public qvtest::ServerFixture {
  protected:
    // Takes a body as it stands, so a test can send bytes that encodeReport() would never produce.
    httplib::Result post(const std::string& body) {
        return running->client().Post("/api/logInstall", body, "application/x-www-form-urlencoded");
    }
    httplib::Result post(const Report& report) { return post(encodeReport(report)); }
};

struct DecodeCase {
    const char* name;
    std::string text;
};

TEST_F(InstallRoutes, EveryVariableArrivesAsTheClientHadIt) {
    const std::vector<DecodeCase> cases = {
        {"a raw referrer with = and &", "utm_source=google-play&utm_medium=organic"},
        {"spaces and plus signs", "a b+c  d"},
        {"percent signs", "100% sure %41 %zz"},
        {"reserved characters", "!*'();:@&=+$,/?#[]~"},
        {"UTF-8", "Grüße 日本 🎯"},
        {"empty", ""},
    };
    // The counter gives every case a device id of its own, so no report counts as a repeat of an
    // earlier install.
    int device = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Report r;
        // The fixed part keeps the device id non-empty even for the empty text, where it is "dev-6
        // ". An empty id or package name would be refused.
        r.deviceId = "dev-" + std::to_string(++device) + " " + c.text;
        r.packageName = "com.x " + c.text;
        r.referralTag = c.text;
        r.referralData = c.text;
        r.context = "ctx " + c.text;
        r.referrer = {{"raw_referrer", c.text}, {"utm source", c.text}};
        const auto reply = post(r);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, "true");
        const auto row = storage->latestInstalls(1).at(0);
        EXPECT_EQ(row.packageName, r.packageName);
        EXPECT_EQ(row.deviceId, r.deviceId);
        EXPECT_EQ(row.referralTag, c.text);
        EXPECT_EQ(row.referralData, c.text);
        EXPECT_EQ(row.context, r.context);
        // The stored referrer is compared as parsed JSON, so key order and spacing do not matter.
        // The "ref_" prefix must be gone from the names.
        EXPECT_EQ(json::parse(row.referrer),
                  json({{"raw_referrer", c.text}, {"utm source", c.text}}));
    }
}

// The client repeats its report at every start until one is confirmed; each is.
TEST_F(InstallRoutes, OneRowPerInstallAndEveryReportOfItConfirmed) {
    Report r;
    r.referralData = "first";
    for (int i = 0; i < 3; ++i) {
        const auto reply = post(r);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, "true");
        // The three posts carry "first", "later 0" and "later 1", so an update by a repeat would
        // show in the stored row.
        r.referralData = "later " + std::to_string(i);
    }
    EXPECT_EQ(storage->totals().installs, 1);
    EXPECT_EQ(storage->latestInstalls(1).at(0).referralData, "first");

    // An install is the pair of package and device. Changing either half makes a new one, which
    // brings the count from 1 to 3.
    r.deviceId = "another-device";
    EXPECT_EQ(post(r)->body, "true");
    r.packageName = "com.other";
    EXPECT_EQ(post(r)->body, "true");
    EXPECT_EQ(storage->totals().installs, 3);
}

// The failed-call fallback of the client's referrer: one variable "ref_transmitted".
TEST_F(InstallRoutes, TheFallbackReferrerIsKeptAsItCame) {
    Report r;
    r.referrer = {{"transmitted", "false"}};
    EXPECT_EQ(post(r)->body, "true");
    EXPECT_EQ(json::parse(storage->latestInstalls(1).at(0).referrer),
              json({{"transmitted", "false"}}));
}

TEST_F(InstallRoutes, AReportThatCannotBeKeptIsNotConfirmed) {
    Report noDevice;
    noDevice.deviceId = "";
    Report noPackage;
    noPackage.packageName = "";
    Report tooLong;
    tooLong.referralData = std::string(20000, 'r');
    // In the third body "%25FF" decodes to "%FF" and then to the byte FF, which no UTF-8 text
    // holds. In the fourth "d%2500" becomes "d%00" and then "d" with a NUL after it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no device id", encodeReport(noDevice)},
        {"no package name", encodeReport(noPackage)},
        {"not UTF-8 once decoded twice", "package_name=p&device_id=%25FF%25FE"},
        {"a NUL once decoded twice", "package_name=p&device_id=d%2500"},
        {"an empty body", ""},
        {"over the report's size", encodeReport(tooLong)},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        const auto reply = post(body);
        ASSERT_TRUE(reply);
        EXPECT_NE(reply->body, "true");
        EXPECT_GE(reply->status, 400);
    }
    EXPECT_EQ(storage->totals().installs, 0);
}

}  // namespace
