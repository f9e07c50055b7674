/*
 * Loads asset packs through AssetLibrary and checks what can be looked up afterwards. A pack is a
 * JSON file whose "assets" list names data, pictures or fonts. Tests write packs into the packages
 * folder or application storage and ask for them; the queue then works through them one at a time
 * on later turns. Results can therefore be checked only after settle, by the order of the
 * callbacks in events_, the asset list and the log.
 */
#include "engagement/AssetLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "runtime/core/Log.h"
#include "runtime/core/Owner.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/text/FontTable.h"

namespace engagement::testing {
namespace {

class AssetLibraryTest : public OverlayFixture {
  protected:
    // Asks for a pack and records how it ended. The success line also tells whether the text asset
    // named after the pack can be found at that moment, so a pack without one is recorded as "(no
    // text)", as with "mixed loaded (no text)". With withFailure false the library gets an empty
    // function, which it must not call.
    void load(const std::string& name, bool withFailure = true) {
        AssetLibrary::loadAssetPack(
            name + AssetLibrary::PACK_EXTENSION,
            [this, name] {
                events_.push_back(name + " loaded" +
                                  (AssetLibrary::getText(name + ".txt") ? "" : " (no text)"));
            },
            withFailure
                ? std::function<void()>([this, name] { events_.push_back(name + " failed"); })
                : std::function<void()>());
    }
    // A missing picture counts as width 0, so a failed lookup shows as a wrong width and not as a
    // null access.
    static int pictureWidth(const std::string& name) {
        const auto picture = AssetLibrary::getPicture(name);
        return picture ? picture->bitmapData()->width() : 0;
    }
    std::vector<std::string> events_;
};

TEST_F(AssetLibraryTest, PacksLoadOneAfterAnotherInTheOrderAskedFor) {
    for (const char* name : {"one", "two", "three"}) packaged(name, {{std::string(name) + ".txt"}});
    // Each success callback runs before the next pack has registered anything.
    AssetLibrary::loadAssetPack("one.pack", [this] {
        events_.push_back(AssetLibrary::getText("two.txt") ? "two early" : "one loaded");
    });
    load("two");
    load("three");
    EXPECT_TRUE(events_.empty());  // loads finish on later turns
    settle();
    EXPECT_FALSE(AssetLibrary::loadingNow());
    EXPECT_EQ(events_, (std::vector<std::string>{"one loaded", "two loaded", "three loaded"}));
    EXPECT_EQ(AssetLibrary::getAssetList(),
              (std::vector<std::string>{"one.txt", "two.txt", "three.txt"}));
}

TEST_F(AssetLibraryTest, ALaterPackReplacesANameButTheListKeepsBoth) {
    // Both packs use the same asset name over different sample pictures. The widths tell them
    // apart: 100 pixels from the first pack, 32 from the second.
    packaged("first", {{"smallHappy.png", "picture", samplePicture("smallHappy.png")}});
    packaged("second", {{"smallHappy.png", "picture", samplePicture("closeButton.png")}});
    load("first");
    settle();
    EXPECT_EQ(pictureWidth("smallHappy.png"), 100);
    load("second");
    settle();
    EXPECT_EQ(pictureWidth("smallHappy.png"), 32);
    // The list grows with each registration, while a lookup by name gives the latest one.
    EXPECT_EQ(AssetLibrary::getAssetList(),
              (std::vector<std::string>{"smallHappy.png", "smallHappy.png"}));
    // Every lookup makes a new picture over the same pixels.
    const auto a = AssetLibrary::getPicture("smallHappy.png");
    const auto b = AssetLibrary::getPicture("smallHappy.png");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
}

TEST_F(AssetLibraryTest, NullEntriesAreSkippedAndTheRestRegistered) {
    fs::create_directories(packages_ / "nulls");
    std::ofstream(packages_ / "nulls" / "a.txt") << "A";
    // Written by hand to get a null entry and an entry with a null name. Both are passed over
    // without failing the pack, so only the third entry is registered.
    std::ofstream(packages_ / "nulls.pack")
        << R"({"assets":[null,{"name":null,"kind":"data","file":"nulls/a.txt"},)"
        << R"({"name":"a.txt","kind":"data","file":"nulls/a.txt"}]})";
    load("nulls");
    settle();
    EXPECT_EQ(AssetLibrary::getAssetList(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(AssetLibrary::getText("a.txt"), "A");
    EXPECT_FALSE(AssetLibrary::getInstance("nothing"));
}

TEST_F(AssetLibraryTest, AMissingOrBrokenPackCallsItsFailureAndTheQueueGoesOn) {
    packaged("good", {{"good.txt"}});
    std::ofstream(packages_ / "broken.pack") << "{ not json";
    runtime::LogCapture log;
    // The same missing pack is asked for twice. This request has no failure callback and leaves no
    // event, so "missing failed" appears once, after "broken failed".
    load("missing", false);  // no failure callback: nothing is called
    load("broken");
    load("missing");
    load("good");
    settle();
    EXPECT_EQ(events_,
              (std::vector<std::string>{"broken failed", "missing failed", "good loaded"}));
    EXPECT_TRUE(log.contains("cannot load the asset pack missing.pack"));
    EXPECT_TRUE(log.contains("broken.pack is malformed"));
}

TEST_F(AssetLibraryTest, APackWithoutAnAssetListIsNoPackButStillSucceeds) {
    // Valid JSON without an "assets" key. The pack is reported in the trace and registers nothing,
    // yet the success callback runs, not the failure one.
    std::ofstream(packages_ / "plain.pack") << R"({"symbols":{}})";
    load("plain");
    settle();
    EXPECT_EQ(events_, (std::vector<std::string>{"plain loaded (no text)"}));
    EXPECT_TRUE(traced("plain.pack is no valid asset pack"));
    EXPECT_TRUE(AssetLibrary::getAssetList().empty());
}

TEST_F(AssetLibraryTest, ACopyInApplicationStorageWins) {
    packaged("promo", {{"promo.txt", "data", "packaged"}});
    // Only the stored copy starts with a UTF-8 byte-order mark, so the test can tell the text
    // lookup, which drops it, from the raw lookup, which keeps it.
    stored("promo", {{"promo.txt", "data", "\xEF\xBB\xBFstored"}});
    load("promo");
    settle();
    EXPECT_EQ(AssetLibrary::getText("promo.txt"), "stored");  // byte-order mark skipped
    const auto bytes = AssetLibrary::getInstance("promo.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::get<std::string>(*bytes), "\xEF\xBB\xBFstored");  // the bytes as they are
}

// Each case puts one refused entry before a good one, in a packaged or a stored pack, to show that
// a refusal costs only its own entry. A name such as "x/../../secret.txt" starts inside the folder
// but climbs one level above it, so looking at its beginning alone would not be enough.
TEST_F(AssetLibraryTest, FileNamesThatLeaveThePacksFolderAreRefused) {
    std::ofstream(packages_ / "secret.txt") << "outside";
    fs::create_directories(hostbase::FileStorage::getStorageDirectory());
    const struct {
        const char* file;
        bool storedCopy;
    } cases[] = {
        {"../secret.txt", false}, {"x/../../secret.txt", false}, {"/etc/hostname", false},
        {"../secret.txt", true},  {"/etc/hostname", true},
    };
    for (const auto& c : cases) {
        // Forgets what earlier cases registered, so ok.txt has to come from this case's own pack.
        AssetLibrary::resetForTests();
        const fs::path folder =
            c.storedCopy ? hostbase::FileStorage::getStorageDirectory() : packages_;
        fs::create_directories(folder / "p");
        std::ofstream(folder / "p" / "ok.txt") << "ok";
        std::ofstream(folder / "p.pack")
            << nlohmann::json{{"assets",
                               {{{"name", "bad.txt"}, {"kind", "data"}, {"file", c.file}},
                                {{"name", "ok.txt"}, {"kind", "data"}, {"file", "p/ok.txt"}}}}}
                   .dump();
        runtime::LogCapture log;
        load("p");
        settle();
        EXPECT_TRUE(log.contains("refusing the file name")) << c.file;
        EXPECT_FALSE(AssetLibrary::getInstance("bad.txt")) << c.file;
        EXPECT_EQ(AssetLibrary::getText("ok.txt"), "ok") << c.file;  // the rest goes on
        // A pack left in application storage would win over a packaged one of the same name, so
        // each case takes its own away.
        fs::remove(folder / "p.pack");
    }
    // A pack name that leaves the folder is refused as well.
    for (const char* name : {"../evil", "/tmp/evil"}) {
        runtime::LogCapture log;
        // The cases above left lines here, because a pack with a refused entry still counts as
        // loaded. A refused pack name is different: it calls the failure callback.
        events_.clear();
        load(name);
        settle();
        EXPECT_EQ(events_, (std::vector<std::string>{std::string(name) + " failed"}));
        EXPECT_TRUE(log.contains("refusing")) << name;
    }
}

TEST_F(AssetLibraryTest, BadAssetsAreLoggedAndLeftOut) {
    // The first entry holds text where a PNG is expected and the second has a kind the library
    // does not know. Each is logged and dropped, and the pack still succeeds with the third.
    packaged("mixed", {{"missing.png", "picture", "not a png"},
                       {"odd", "sound", "x"},
                       {"fine.txt", "data", "fine"}});
    fs::remove(packages_ / "mixed" / "fine.txt.absent");
    runtime::LogCapture log;
    load("mixed");
    settle();
    EXPECT_TRUE(log.contains("missing.png is no readable PNG picture"));
    EXPECT_TRUE(log.contains("odd has an unknown kind \"sound\""));
    EXPECT_EQ(AssetLibrary::getAssetList(), (std::vector<std::string>{"fine.txt"}));
    EXPECT_EQ(events_, (std::vector<std::string>{"mixed loaded (no text)"}));
}

TEST_F(AssetLibraryTest, APackAskedForInsideACallbackWaitsForTheQueueStep) {
    packaged("a", {{"a.txt"}});
    packaged("b", {{"b.txt"}});
    AssetLibrary::loadAssetPack("a.pack", [this] {
        events_.push_back("a loaded");
        // This only queues the pack, even though nothing else is waiting: b.txt is still absent on
        // the next statement, and b is loaded after this callback has returned.
        load("b");
        events_.push_back(AssetLibrary::getText("b.txt") ? "b at once" : "b queued");
    });
    settle();
    EXPECT_EQ(events_, (std::vector<std::string>{"a loaded", "b queued", "b loaded"}));
}

TEST_F(AssetLibraryTest, UnloadingTheModuleThatAskedForAPackDoesNotStallTheQueue) {
    packaged("a", {{"a.txt"}});
    packaged("b", {{"b.txt"}});
    // Stands for a module that asks for a pack and is then unloaded.
    const auto module = runtime::newOwnerId();
    {
        const runtime::OwnerScope scope(module);
        load("a");
    }
    // The purge comes before any turn has run, so the first load is still outstanding. If it were
    // dropped along with its owner, the queue would wait for it and b would never load.
    runtime::purgeOwner(module);
    load("b");
    settle();
    EXPECT_EQ(events_, (std::vector<std::string>{"a loaded", "b loaded"}));
}

// A name ending in "fontdef" is tied to the font entry with the same beginning and the ending
// "pack": Titlefontdef leads to Titlepack and so registers "Overlay Title". The definition file is
// empty, so the link comes from the name alone. Otherfontdef has no Otherpack, which is logged
// without failing the pack.
TEST_F(AssetLibraryTest, FontDefinitionsRegisterTheirFontAfterThePack) {
    fs::create_directories(packages_ / "fonts");
    std::ofstream(packages_ / "fonts" / "def.txt") << "";
    // The font stands after its definition entry.
    std::ofstream(packages_ / "fonts.pack") << nlohmann::json{
        {"assets",
         {{{"name", "Titlefontdef"}, {"kind", "data"}, {"file", "fonts/def.txt"}},
          {{"name", "Otherfontdef"}, {"kind", "data"}, {"file", "fonts/def.txt"}},
          {{"name", "Titlepack"},
           {"kind", "font"},
           {"font", "Overlay Title"},
           {"family", "DejaVu Serif"}}}}}.dump();
    runtime::LogCapture log;
    load("fonts");
    settle();
    EXPECT_TRUE(runtime::FontTable::instance().knows("Overlay Title"));
    EXPECT_TRUE(log.contains("no font is registered under Otherpack"));
}

}  // namespace
}  // namespace engagement::testing
