// The synced device store's requests through real HTTP: the fetch, data posts and event
// posts with their three headers, and the replies every one of them gets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/server/support/ServerFixture.h"

namespace {

using nlohmann::json;

// The three header values one request carries. The defaults describe an ordinary device, so a test
// changes only the field it is about, and a `{}` argument stands for this default device.
struct Device {
    std::string juto = "JUTO-42", package = "com.quillvane.pack", ctx = "nookhub";
};

class StoreRoutes : public qvtest::ServerFixture {
  protected:
    // An empty field still goes out as a header with an empty value; the test for the unknown id
    // relies on this with an empty juto.
    static httplib::Headers headers(const Device& d) {
        return {{"dso-juto", d.juto}, {"dso-package", d.package}, {"dso-ctx", d.ctx}};
    }
    json fetch(const Device& d = {}) { return replyOf(running->client().Get("/", headers(d))); }
    json post(const std::string& body, const Device& d = {}, const std::string& path = "/") {
        // The store sets no content type of its own: the web request's default goes out.
        return replyOf(
            running->client().Post(path, headers(d), body, "application/x-www-form-urlencoded"));
    }
    json event(const json& body, const Device& d = {}) { return post(body.dump(), d, "/event"); }

    // Checks the shape shared by good and refused replies, so a test only compares what is special
    // to it. The status goes to lastStatus because the return value is already taken by the body.
    json replyOf(const httplib::Result& r) {
        EXPECT_TRUE(r);
        // Without a response there is nothing to parse: the caller gets a JSON null, and
        // lastStatus keeps the value of the request before.
        if (!r) return json();
        lastStatus = r->status;
        // With exceptions off, a malformed body gives a discarded value. That is no object, so the
        // next check reports the body text and the test carries on instead of ending in a throw.
        const json body = json::parse(r->body, nullptr, false);
        EXPECT_TRUE(body.is_object()) << r->body;
        EXPECT_TRUE(body.contains("subObjects") && body["subObjects"].is_object()) << r->body;
        EXPECT_TRUE(body.contains("serverSettings") && body.contains("packageNames")) << r->body;
        return body;
    }
    // Reads the storage directly, past HTTP, so a test sees what was really kept and not what a
    // reply claims.
    std::optional<server::StoredDevice> stored(const Device& d = {}) {
        return storage->deviceData(d.juto);
    }

    int lastStatus = 0;
};

TEST_F(StoreRoutes, AFetchIsKeptWithTheRawContext) {
    for (const char* ctx : {"nookhub", "mobil8", "appebee"}) {
        Device d;
        // An id of its own for each context, so a row from an earlier round cannot satisfy the
        // checks of a later one.
        d.juto = std::string("dev-") + ctx;
        d.ctx = ctx;
        const json reply = fetch(d);
        EXPECT_EQ(lastStatus, 200);
        EXPECT_EQ(reply["subObjects"], json::object());
        const auto device = stored(d);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->device.context, ctx);
        EXPECT_EQ(device->device.packageName, "com.quillvane.pack");
        // A fetch alone already creates the device's row, with an empty bag.
        EXPECT_EQ(device->data, "{}");
    }
}

// Below a shared base address the store answers under "dso/" as it does at the root.
TEST_F(StoreRoutes, TheStoreAnswersBelowTheSharedBaseToo) {
    Device d;
    d.juto = "dev-shared-base";
    EXPECT_EQ(post(R"({"a":"1"})", d, "/dso/")["subObjects"], json::object());
    EXPECT_EQ(lastStatus, 200);
    (void)post(R"({"event":"opened","data":1})", d, "/dso/event");
    EXPECT_EQ(lastStatus, 200);
    (void)replyOf(running->client().Get("/dso/", headers(d)));
    EXPECT_EQ(lastStatus, 200);
    // The event and the fetch that followed the post left the bag alone: it still holds the one
    // posted key.
    const auto device = stored(d);
    ASSERT_TRUE(device);
    EXPECT_EQ(json::parse(device->data), json::parse(R"({"a":"1"})"));
}

TEST_F(StoreRoutes, APostKeepsTheDevicesKeysButNotTheServersOwn) {
    // Keys beginning with "s." or "s:" belong to the server and are dropped. "air.app_message" has
    // a dot as well but stays, so it is the prefix that decides.
    post(R"({"air.app_message":"complete","flag":"true","n":3,"s.speed":9,"s:packageNames":[]})");
    EXPECT_EQ(lastStatus, 200);
    EXPECT_EQ(json::parse(stored()->data),
              json({{"air.app_message", "complete"}, {"flag", "true"}, {"n", 3}}));
    // Each post carries the whole bag: the next one replaces it.
    post(R"({"flag":"false"})");
    // Not a merge: "air.app_message" and "n" from the first post are gone because the second post
    // did not repeat them.
    EXPECT_EQ(json::parse(stored()->data), json({{"flag", "false"}}));
}

TEST_F(StoreRoutes, ServerKeysGoOutOnceWithTheNextReplyOfAnyKind) {
    const Device d;
    // Pending values are stored as JSON text, hence the inner quotes: the stored text "showPromo"
    // with its quotes goes out as the JSON string showPromo.
    storage->setPendingKey(d.juto, "air.app_message", R"("showPromo")");
    storage->setPendingKey(d.juto, "air.app_disableAds", R"("true")");
    const json first = fetch();
    EXPECT_EQ(first["subObjects"],
              json({{"air.app_message", "showPromo"}, {"air.app_disableAds", "true"}}));
    // The reply before handed the keys out and removed them, so the same fetch now finds nothing.
    EXPECT_EQ(fetch()["subObjects"], json::object());

    // Arrays and nulls go through the same path, this time delivered by a post and then by an
    // event; the values must arrive as JSON and not as strings of JSON.
    storage->setPendingKey(d.juto, "k", "[1,2]");
    EXPECT_EQ(post("{}")["subObjects"], json({{"k", {1, 2}}}));
    storage->setPendingKey(d.juto, "k", "{\"a\":null}");
    EXPECT_EQ(event({{"event", "e"}})["subObjects"], json({{"k", {{"a", nullptr}}}}));
}

TEST_F(StoreRoutes, EveryReplyCarriesTheSettingsAndPackageNames) {
    storage->setServerSetting("", "speed", "1");
    // The empty package name holds the general value, and a named package overrides it: speed is 2
    // for the default device, while title, set only in general, still comes through.
    storage->setServerSetting("com.quillvane.pack", "speed", "2");
    storage->setServerSetting("", "title", R"("Hello")");
    storage->setPackageNames({"com.a", "com.b"});
    const json expectedSettings = {{"speed", 2}, {"title", "Hello"}};
    const json expectedNames = {"com.a", "com.b"};
    // The last reply is a refusal, since its body is not JSON, and still has to carry both parts.
    for (const json& reply : {fetch(), post("{}"), event({{"event", "e"}}), post("not json")}) {
        EXPECT_EQ(reply["serverSettings"], expectedSettings);
        EXPECT_EQ(reply["packageNames"], expectedNames);
    }
    Device other;
    other.package = "com.other";
    // No value is set for this package, so the general speed of 1 applies.
    EXPECT_EQ(fetch(other)["serverSettings"]["speed"], 1);
}

TEST_F(StoreRoutes, EventsAreKeptWithTheirData) {
    // The first event carries an object as data and the second has none, which shows both stored
    // forms below.
    event({{"event", "levelDone"}, {"data", {{"level", 4}}}});
    event({{"event", "plain"}});
    const auto events = storage->latestStoreEvents(5);
    ASSERT_EQ(events.size(), 2u);
    // The newest event comes first, so index 0 is the second one sent.
    EXPECT_EQ(events[0].event, "plain");
    // Data is kept as JSON text: a missing value becomes an empty JSON string, that is, two quote
    // characters and not an empty text.
    EXPECT_EQ(events[0].data, R"("")");
    EXPECT_EQ(events[1].data, R"({"level":4})");
    EXPECT_EQ(events[1].device.context, "nookhub");
}

// Devices without an id of their own all say "unknown": nothing is kept for them and nothing
// set for that id goes out.
TEST_F(StoreRoutes, TheSharedUnknownIdIsNeitherKeptNorServed) {
    Device unknown;
    unknown.juto = "unknown";
    Device none;
    none.juto = "";
    // A key waiting under the shared id would reach whichever device asked first, so it must stay
    // where it is.
    storage->setPendingKey("unknown", "air.app_message", R"("x")");
    storage->setPackageNames({"com.a"});
    for (const Device& d : {unknown, none}) {
        for (const json& reply :
             {fetch(d), post(R"({"a":"1"})", d), event({{"event", "e"}, {"data", 1}}, d)}) {
            EXPECT_EQ(reply["subObjects"], json::object());
            EXPECT_EQ(reply["packageNames"], json({"com.a"}));
            // The requests count as successful, so such a device sees no failure although nothing
            // of it is stored.
            EXPECT_FALSE(reply.contains("error"));
        }
    }
    const auto totals = storage->totals();
    EXPECT_EQ(totals.devices, 0);
    EXPECT_EQ(totals.storeEvents, 0);
    // Taking the key only now shows that it was neither sent out nor thrown away by the six
    // requests.
    EXPECT_EQ(storage->takePendingKeys("unknown").size(), 1u);
}

// The index makes the names distinct, so the object really holds the number of keys asked for.
std::string objectOfKeys(std::size_t keys) {
    json o = json::object();
    for (std::size_t i = 0; i < keys; ++i) o["key" + std::to_string(i)] = "v";
    return o.dump();
}

// A body of exactly n bytes: one key whose text fills it.
std::string objectOfBytes(std::size_t bytes) {
    // The frame is 8 bytes long, so 65536 bytes need 65528 letters. The size asked for must be at
    // least 8, or the unsigned subtraction wraps around.
    const std::string frame = R"({"k":""})";
    return R"({"k":")" + std::string(bytes - frame.size(), 'x') + R"("})";
}

// One request and its outcome. `kept` stands for three things at once: something was stored, the
// reply has no error, and the pending key was handed out.
struct LimitCase {
    const char* name;
    std::string path;
    std::string body;
    Device device;
    bool kept;
    int status;
};

TEST_F(StoreRoutes, PostsWithinTheLimitsAreKeptOthersRefusedWhole) {
    Device longHeader;
    longHeader.ctx = std::string(257, 'c');
    // 32 arrays inside the surrounding object make 33 levels; the case that passes uses 31 arrays
    // and so reaches exactly 32.
    const std::string deep = std::string(32, '[') + std::string(32, ']');
    const std::vector<LimitCase> cases = {
        {"256 keys", "/", objectOfKeys(256), {}, true, 200},
        {"257 keys", "/", objectOfKeys(257), {}, false, 400},
        {"64 KiB", "/", objectOfBytes(64 * 1024), {}, true, 200},
        {"64 KiB and one byte", "/", objectOfBytes(64 * 1024 + 1), {}, false, 413},
        {"an event over 64 KiB",
         "/event",
         json({{"event", "e"}, {"data", std::string(64 * 1024, 'x')}}).dump(),
         {},
         false,
         413},
        {"nested 32 deep",
         "/",
         R"({"k":)" + std::string(31, '[') + std::string(31, ']') + "}",
         {},
         true,
         200},
        {"nested 33 deep", "/", R"({"k":)" + deep + "}", {}, false, 400},
        {"not JSON", "/", "a=1&b=2", {}, false, 400},
        {"a JSON array", "/", "[1,2]", {}, false, 400},
        {"empty body", "/", "", {}, false, 400},
        {"an event without a name", "/event", R"({"data":1})", {}, false, 400},
        {"an event named by a number", "/event", R"({"event":5})", {}, false, 400},
        {"an event name holding a NUL", "/event", R"({"event":"a\u0000b"})", {}, false, 400},
        {"a header over 256 bytes", "/", "{}", longHeader, false, 400},
    };
    // The cases come in pairs around a limit where there is one. Bodies that are too big expect
    // 413, other refusals 400.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage->setPendingKey(c.device.juto, "pending", "1");
        const auto before = storage->totals();
        const json reply = post(c.body, c.device, c.path);
        EXPECT_EQ(lastStatus, c.status);
        EXPECT_EQ(reply.contains("error"), !c.kept);
        const auto after = storage->totals();
        // An event shows in the total; a post shows as a bag longer than the two characters of
        // "{}". A device without a row counts as unchanged.
        const bool changed = after.storeEvents != before.storeEvents ||
                             stored(c.device).value_or(server::StoredDevice{}).data.size() > 2;
        EXPECT_EQ(changed, c.kept);
        // A refused request hands out nothing: the pending key waits for the next reply.
        EXPECT_EQ(reply["subObjects"].contains("pending"), c.kept);
        // Puts the device back for the next case: a refused request left its pending key behind,
        // and a kept one left a filled bag that would look like a change.
        storage->takePendingKeys(c.device.juto);
        storage->saveDeviceData({c.device.juto, "", ""}, "{}", 0);
    }
}

}  // namespace
