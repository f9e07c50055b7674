// One suite that every storage back-end passes: SQLite in a temporary file, and PostgreSQL in
// a throwaway cluster (one for the whole run, a fresh database per case).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "server/storage/SqlStorage.h"
#include "testing/TempDir.h"
#include "tests/server/support/PostgresCluster.h"

namespace {

using namespace server;

// Every case of the suite runs once for each back-end named here, against an empty database opened
// through the same openStorage() call. The cases use only the Storage interface, so they fix the
// behaviour both back-ends must share: order of rows, what counts as a duplicate, and what
// concurrent callers see. Cases about lasting data close the storage and open the same address
// again. The addresses that openStorage() must refuse are tested apart from the suite.
enum class Backend { Sqlite, Postgres };

// The cluster is created at the first call and lives until the program ends. A run that has only
// SQLite cases never calls this and so starts no cluster.
qvtest::PostgresCluster& cluster() {
    static qvtest::PostgresCluster instance;
    return instance;
}

// Holds the open storage and the address it came from. The address is kept so that reopen() can
// return to the same database within a case.
class StorageSuite : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::Sqlite) {
            dir_ = qvtest::makeTempDir("qvserver-storage");
            address_ = "sqlite:" + (dir_ / "server.db").string();
        } else {
            // This check stands before the first use of cluster(). The skip leaves SetUp() with
            // storage still null; the test body is then not run, but TearDown() is.
            if (!qvtest::PostgresCluster::findBinaries())
                GTEST_SKIP() << "PostgreSQL's initdb is not installed (Debian package "
                                "postgresql): the PostgreSQL run of the storage suite is skipped";
            // The static counter lasts across cases, so they get "suite1", "suite2" and so on, and
            // none sees the rows of another.
            static int databases = 0;
            address_ = cluster().createDatabase("suite" + std::to_string(++databases));
        }
        storage = openStorage(address_, 8);
    }
    void TearDown() override {
        // The storage is closed before its folder is deleted, since SQLite holds the file open.
        // After a skipped SetUp() the pointer is null and this does nothing.
        storage.reset();
        // The folder is set only for SQLite, so a PostgreSQL case has nothing to remove here.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    // Closes the current storage before opening the address again, so what is read afterwards
    // comes from the database and not from memory. The member is null until the caller assigns the
    // result to it.
    std::unique_ptr<Storage> reopen() {
        storage.reset();
        return openStorage(address_, 8);
    }

    std::unique_ptr<Storage> storage;

  private:
    std::filesystem::path dir_;
    std::string address_;
};

TEST_P(StorageSuite, StatRowsComeBackNewestFirstAndCountByCode) {
    storage->addStat({"com.game", "dev-1", "googleplay", 36, "JUTO-1", 100});
    storage->addStat({"com.game", "dev-1", "googleplay", 1, std::nullopt, 101});
    storage->addStat({"g7", "dev-2", "amazon", 1, std::nullopt, 102});

    // The limit of 10 is above the number of rows, which must return all three. The limit of 1
    // further down cuts the list to the newest.
    const auto rows = storage->latestStats(10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].gameId, "g7");
    EXPECT_EQ(rows[0].at, 102);
    EXPECT_EQ(rows[1].data, std::nullopt);
    EXPECT_EQ(rows[2].stat, 36);
    EXPECT_EQ(rows[2].data, "JUTO-1");
    EXPECT_EQ(rows[2].context, "googleplay");
    EXPECT_EQ(storage->latestStats(1).size(), 1u);

    const auto totals = storage->totals();
    EXPECT_EQ(totals.statRows, 3);
    // Pairs of a code and its number of rows: code 1 was stored twice and code 36 once. Code 1
    // comes first although a row with 36 was added before it.
    const std::vector<std::pair<std::int64_t, std::int64_t>> byCode = {{1, 2}, {36, 1}};
    EXPECT_EQ(totals.statsByCode, byCode);
}

// Texts reach the database as bound values, whatever they hold.
TEST_P(StorageSuite, TextsAreKeptByteForByte) {
    const std::vector<std::string> texts = {"plain",
                                            "",
                                            "it's \"quoted\"",
                                            "x'); DROP TABLE stat_rows; --",
                                            "$1 ?1 :a @a",
                                            "Grüße, 日本語, 🎯",
                                            "tab\tand\nnewline",
                                            std::string(2000, 'z')};
    // All rows have the same time, so their order can come only from the order in which they were
    // added.
    for (const auto& t : texts) storage->addStat({t, t, t, 5, t, 1});
    auto rows = storage->latestStats(100);
    ASSERT_EQ(rows.size(), texts.size());
    // Rows come newest first; reversing them lines each up with the text it was made from.
    std::reverse(rows.begin(), rows.end());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(rows[i].gameId, texts[i]);
        EXPECT_EQ(rows[i].device, texts[i]);
        // The data field is optional, so the empty text must come back as an empty string and not
        // as no value. Turning empty data into none is done before storage, as the stat route's
        // tests show.
        EXPECT_EQ(rows[i].data, texts[i]);
    }
}

TEST_P(StorageSuite, AdvertsComeBackPerPlatformOldestFirstUpToTheLimit) {
    storage->addAdvert({"nook", "1", "https://a.example/1.png", "nookdetails://1", 1});
    storage->addAdvert({"googleplay", "2", "https://a.example/2.png", "l2", 2});
    storage->addAdvert({"nook", "3", "https://a.example/3.png", "l3", 3});
    // The googleplay advert was added between the two nook ones and must not appear. The order
    // here is oldest first, unlike the "latest" lists.
    const auto nook = storage->adverts("nook", 10);
    ASSERT_EQ(nook.size(), 2u);
    EXPECT_EQ(nook[0].advertId, "1");
    EXPECT_EQ(nook[0].link, "nookdetails://1");
    EXPECT_EQ(nook[1].imageUrl, "https://a.example/3.png");
    EXPECT_EQ(storage->adverts("nook", 1).size(), 1u);
    EXPECT_TRUE(storage->adverts("amazon", 10).empty());
}

TEST_P(StorageSuite, OneSubscriptionPerGameAndAddress) {
    storage->addSubscription({"g1", "dev-1", "nook", "a+b@example.com", "Ann", 1});
    // Same game and address as the row before, so it is dropped without an error: the device and
    // the missing name do not replace "dev-1" and "Ann". The third row differs in its game and is
    // kept.
    storage->addSubscription({"g1", "dev-2", "nook", "a+b@example.com", std::nullopt, 2});
    storage->addSubscription({"g2", "dev-1", "nook", "a+b@example.com", std::nullopt, 3});
    const auto rows = storage->latestSubscriptions(10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].gameId, "g2");
    EXPECT_EQ(rows[1].name, "Ann");
    EXPECT_EQ(rows[1].device, "dev-1");
}

TEST_P(StorageSuite, OneInstallPerPackageAndDeviceTheFirstReportHolds) {
    // The result of addInstall() tells whether the install was new. A repeat gives false and
    // changes nothing, neither the referral data nor the time.
    InstallRecord first{"com.a", "dev-1", "appebee", "utm=1", "googleplay", R"({"k":"v"})", 10};
    EXPECT_TRUE(storage->addInstall(first));
    InstallRecord again = first;
    again.referralData = "changed";
    again.at = 11;
    EXPECT_FALSE(storage->addInstall(again));
    // Sharing only the device or only the package with an earlier install is no repeat.
    EXPECT_TRUE(storage->addInstall({"com.b", "dev-1", "", "", "googleplay", "{}", 12}));
    EXPECT_TRUE(storage->addInstall({"com.a", "dev-2", "", "", "googleplay", "{}", 13}));

    const auto rows = storage->latestInstalls(10);
    ASSERT_EQ(rows.size(), 3u);
    // Newest first puts the first report at index 2, still with its own values after the repeat.
    EXPECT_EQ(rows[2].referralData, "utm=1");
    EXPECT_EQ(rows[2].referrer, R"({"k":"v"})");
    EXPECT_EQ(rows[2].at, 10);
    EXPECT_EQ(storage->totals().installs, 3);
}

// Reports of one install from several server threads (or nodes) at once: one row, one "new".
TEST_P(StorageSuite, RacingReportsOfOneInstallRecordItOnce) {
    // Counts how many of the 40 calls, five from each of eight threads, were told that the install
    // was new. A look-up followed by a separate insert could tell two threads so.
    std::atomic<int> recorded{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i)
                if (storage->addInstall({"com.a", "dev-1", "", "", "ctx", "{}", i})) ++recorded;
        });
    // The threads use the counter and the storage by reference, so they must have ended before the
    // results are read.
    for (auto& t : threads) t.join();
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(storage->totals().installs, 1);
}

TEST_P(StorageSuite, DeviceDataIsReplacedByEachPostAndKeptBySightings) {
    EXPECT_EQ(storage->deviceData("dev-1"), std::nullopt);
    // A sighting of an unknown device creates its record with the empty object as data and no
    // update time, since nothing has been posted yet.
    storage->touchDevice({"dev-1", "com.a", "nookhub"}, 5);
    auto d = storage->deviceData("dev-1");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->data, "{}");
    EXPECT_EQ(d->device.context, "nookhub");
    EXPECT_EQ(d->updatedAt, std::nullopt);

    storage->saveDeviceData({"dev-1", "com.a", "nookhub"}, R"({"a":"1","b":"2"})", 6);
    // The second post replaces the whole object: "b" is gone afterwards, not merged in from the
    // first. The context moves to the new one as well.
    storage->saveDeviceData({"dev-1", "com.a", "mobil8"}, R"({"a":"3"})", 7);
    // A later sighting moves seenAt to 8 but leaves the data and updatedAt at 7, the time of the
    // last post.
    storage->touchDevice({"dev-1", "com.a", "mobil8"}, 8);
    d = storage->deviceData("dev-1");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->data, R"({"a":"3"})");
    EXPECT_EQ(d->device.context, "mobil8");
    EXPECT_EQ(d->seenAt, 8);
    EXPECT_EQ(d->updatedAt, 7);
    EXPECT_EQ(storage->totals().devices, 1);
}

TEST_P(StorageSuite, StoreEventsAreKept) {
    // The device triple, the event's name and its JSON text are stored side by side, and the JSON
    // must come back unchanged.
    storage->addStoreEvent({{"dev-1", "com.a", "appebee"}, "levelDone", R"({"n":3})", 9});
    const auto events = storage->latestStoreEvents(5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].device.context, "appebee");
    EXPECT_EQ(events[0].event, "levelDone");
    EXPECT_EQ(events[0].data, R"({"n":3})");
    EXPECT_EQ(storage->totals().storeEvents, 1);
}

TEST_P(StorageSuite, PendingKeysGoOutOnceAndOnlyToTheirDevice) {
    storage->setPendingKey("dev-1", "air.app_message", R"("promo")");
    // Setting a key that is still waiting replaces its value, so only "promo2" is delivered.
    storage->setPendingKey("dev-1", "air.app_message", R"("promo2")");
    storage->setPendingKey("dev-1", "air.app_disableAds", R"("true")");
    storage->setPendingKey("dev-2", "other", "1");

    const std::map<std::string, std::string> expected = {{"air.app_disableAds", R"("true")"},
                                                         {"air.app_message", R"("promo2")"}};
    // Taking the keys also removes them, so the second call finds none. The key of "dev-2" is
    // untouched by both calls.
    EXPECT_EQ(storage->takePendingKeys("dev-1"), expected);
    EXPECT_TRUE(storage->takePendingKeys("dev-1").empty());
    EXPECT_EQ(storage->takePendingKeys("dev-2").size(), 1u);
}

// Requests of one device on several threads: each pending key reaches exactly one of them.
TEST_P(StorageSuite, RacingRepliesShareOutEachPendingKeyOnce) {
    // All keys are in place before the first thread starts, so the threads only take.
    for (int k = 0; k < 50; ++k) storage->setPendingKey("dev-1", "k" + std::to_string(k), "1");
    std::atomic<int> delivered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10; ++i)
                delivered += static_cast<int>(storage->takePendingKeys("dev-1").size());
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(delivered, 50);
}

TEST_P(StorageSuite, SettingsOfAPackageWinOverTheSharedOnes) {
    // The empty package name is the shared scope, whose settings apply to every package that has
    // none of its own under that name.
    storage->setServerSetting("", "speed", "1");
    storage->setServerSetting("", "colour", R"("red")");
    storage->setServerSetting("com.a", "speed", "2");
    // The shared value is written after the package's own, which shows that the package wins by
    // its scope and not by being newer.
    storage->setServerSetting("", "speed", "3");
    storage->setPackageNames({"com.z", "com.a", "com.m"});

    auto a = storage->storeSettings("com.a");
    // "colour" comes from the shared scope and "speed" from the package, merged into one map.
    // "com.b" has nothing of its own and gets the shared "3".
    EXPECT_EQ(a.serverSettings,
              (std::map<std::string, std::string>{{"colour", R"("red")"}, {"speed", "2"}}));
    // The names keep the order in which they were given, not an alphabetical one.
    EXPECT_EQ(a.packageNames, (std::vector<std::string>{"com.z", "com.a", "com.m"}));
    EXPECT_EQ(storage->storeSettings("com.b").serverSettings.at("speed"), "3");

    // The result tells whether there was a setting to remove. Once the package's own "speed" is
    // gone, the shared "3" shows through again.
    EXPECT_TRUE(storage->removeServerSetting("com.a", "speed"));
    EXPECT_FALSE(storage->removeServerSetting("com.a", "speed"));
    EXPECT_EQ(storage->storeSettings("com.a").serverSettings.at("speed"), "3");
    // Sets the whole list anew; the three earlier names do not remain.
    storage->setPackageNames({"only"});
    EXPECT_EQ(storage->storeSettings("").packageNames, std::vector<std::string>{"only"});
}

TEST_P(StorageSuite, ReopeningKeepsEverythingAndTheSchemaStepsRunOnce) {
    storage->addStat({"g", "d", "c", 8, std::nullopt, 1});
    storage->setServerSetting("", "x", "1");
    // The first opening, in SetUp(), creates the schema and the two after it meet one that exists.
    // A step that ran again could fail on its own tables or clear their rows.
    storage = reopen();
    storage = reopen();
    EXPECT_EQ(storage->totals().statRows, 1);
    EXPECT_EQ(storage->storeSettings("").serverSettings.size(), 1u);
}

TEST_P(StorageSuite, NetworkWeightsAreReplacedPerScopeAndKeptInOrder) {
    // A scope that was never set gives no value at all. That differs from "com.b" below, which is
    // set with an empty list of weights and still returns its mode.
    EXPECT_FALSE(storage->networkWeights("com.a"));
    storage->setNetworkWeights("com.a", {"all", {{"heyzap", 100}, {"admob", 2.5}}});
    storage->setNetworkWeights("", {std::nullopt, {{"default", 1}}});
    // Replaces the mode as well as the list: "all" becomes no value and "admob" is dropped.
    // "heyzap" now comes second, as given in this call.
    storage->setNetworkWeights("com.a", {std::nullopt, {{"fusebox", 0.125}, {"heyzap", 150}}});
    storage = reopen();
    const auto own = storage->networkWeights("com.a");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->mode, std::nullopt);
    ASSERT_EQ(own->weights.size(), 2u);
    EXPECT_EQ(own->weights[0].network, "fusebox");
    // 0.125 is a power of two and therefore exact in binary, so a plain comparison of
    // floating-point numbers is enough.
    EXPECT_EQ(own->weights[0].weight, 0.125);
    EXPECT_EQ(own->weights[1].weight, 150);
    const auto shared = storage->networkWeights("");
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->weights.size(), 1u);
    EXPECT_EQ(shared->weights[0].network, "default");
    storage->setNetworkWeights("com.b", {"heyzap", {}});
    EXPECT_EQ(storage->networkWeights("com.b")->mode, "heyzap");
    EXPECT_TRUE(storage->networkWeights("com.b")->weights.empty());
}

// Coins: a login keeps the account and replaces the credential; a balance stays within
// [0, cap]; the install grant is paid once per device and app; all of it survives a reopen.
TEST_P(StorageSuite, CoinsBalancesStayWithinTheirBoundsAndInstallsPayOnce) {
    // The last field is the amount an install pays in this currency: 25 for gold, none for gems.
    storage->setCurrency({"gold", "", " gold", 25});
    storage->setCurrency({"gems", "$", "", 0});
    const auto account = storage->coinsLogin("dev-1", "digest-1", "Player-a", 100);
    EXPECT_EQ(account.username, "Player-a");
    // The second login proposes another name but gets the first one back. The digest is replaced,
    // so "digest-1" no longer matches; an account that never logged in matches nothing.
    EXPECT_EQ(storage->coinsLogin("dev-1", "digest-2", "Player-b", 101).username, "Player-a");
    EXPECT_FALSE(storage->coinsAuthMatches("dev-1", "digest-1"));
    EXPECT_TRUE(storage->coinsAuthMatches("dev-1", "digest-2"));
    EXPECT_FALSE(storage->coinsAuthMatches("dev-2", "digest-2"));

    // Every move uses a cap of 100, given with the call and not stored with the currency.
    const auto move = [&](const char* currency, std::int64_t amount) {
        return storage->coinsTransfer({"dev-1", currency, amount, "r", "t", "1", 102}, 100);
    };
    struct Case {
        const char* currency;
        std::int64_t amount;
        TransferOutcome outcome;
    };
    // The cases build on each other, so their order matters. Gold goes from 0 to 40, refuses -41,
    // returns to 0, refuses -1 and then 101, which is over the cap, and ends at 60. Gems start at
    // 0, so a spend is refused, and "silver" was never set up.
    const Case cases[] = {
        {"gold", 40, TransferOutcome::Done},
        {"gold", -41, TransferOutcome::Insufficient},
        {"gold", -40, TransferOutcome::Done},
        {"gold", -1, TransferOutcome::Insufficient},
        {"gold", 101, TransferOutcome::OverCap},
        {"silver", 1, TransferOutcome::UnknownCurrency},
        {"gems", -1, TransferOutcome::Insufficient},
        {"gold", 60, TransferOutcome::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.amount));
        EXPECT_EQ(move(c.currency, c.amount), c.outcome);
    }
    // Pays the 25 of gold on top of the 60. The result tells whether the install was new for this
    // device, not whether coins were paid, so the grant for "com.other" is true as well.
    EXPECT_TRUE(storage->coinsGrantInstall("dev-1", "com.app", "1", 100, 103));
    EXPECT_FALSE(storage->coinsGrantInstall("dev-1", "com.app", "1", 100, 104));
    EXPECT_TRUE(storage->coinsGrantInstall("dev-1", "com.other", "1", 100, 105));

    storage = reopen();
    using Balance = std::vector<std::pair<std::string, std::int64_t>>;
    // 60 + 25, then the second app's grant would pass the cap: its install counts, unpaid. A
    // refused spend leaves no row behind.
    EXPECT_EQ(storage->coinsBalance("dev-1"), (Balance{{"gold", 85}}));
    EXPECT_EQ(storage->coinsInstalledApps("dev-1"),
              (std::vector<std::string>{"com.app", "com.other"}));
    EXPECT_TRUE(storage->coinsBalance("dev-2").empty());
    ASSERT_EQ(storage->currencySchemas().size(), 2u);
    // Gold was set first but stands second, so the list is not in the order of setting. The
    // leading space of the suffix must survive.
    EXPECT_EQ(storage->currencySchemas()[1].suffix, " gold");
}

TEST_P(StorageSuite, ConcurrentSpendsOfOneBalanceNeverOverdrawIt) {
    // The currency has to exist first, or each transfer would end as UnknownCurrency.
    storage->setCurrency({"gold", "", "", 0});
    ASSERT_EQ(storage->coinsTransfer({"dev-1", "gold", 50, "r", "t", "1", 1}, 1000),
              TransferOutcome::Done);
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    // Eight threads each try to spend 20 of 50. Two succeed, 50 to 30 to 10, and the third would
    // reach -10. Checking the balance apart from changing it would let more of them through.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            if (storage->coinsTransfer({"dev-1", "gold", -20, "r", "t", "1", 2}, 1000) ==
                TransferOutcome::Done)
                ++done;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(done.load(), 2);
    EXPECT_EQ(storage->coinsBalance("dev-1")[0].second, 10);
}

// Daily files keep every byte (NUL included) and their first place when replaced.
TEST_P(StorageSuite, DailyFilesKeepTheirBytesAndTheirPlace) {
    // The length is given because the text starts with a NUL; without it the string would be
    // empty.
    const std::string bytes("\0\x01\xff\x89PNG", 7);
    storage->putDailyFile("fhw", {"b.png", "m1", 7}, bytes);
    storage->putDailyFile("fhw", {"a/x.xml", "m2", 3}, "abc");
    // Replacing "b.png" gives it a new digest, size and content, yet it stays ahead of "a/x.xml",
    // which was added after it.
    storage->putDailyFile("fhw", {"b.png", "m3", 1}, "z");
    storage->putDailyFile("other", {"c", "m4", 1}, "c");
    storage = reopen();
    const auto files = storage->dailyFiles("fhw");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "b.png");
    EXPECT_EQ(files[0].md5, "m3");
    EXPECT_EQ(files[1].size, 3);
    EXPECT_EQ(storage->dailyFileBytes("fhw", "b.png"), "z");
    // Puts the binary content back, so the read below checks that the NUL and the bytes above 7F
    // come back whole.
    storage->putDailyFile("fhw", {"b.png", "m1", 7}, bytes);
    EXPECT_EQ(storage->dailyFileBytes("fhw", "b.png"), bytes);
    // "c" exists only under "other", so looking it up under "fhw" gives no value rather than the
    // other folder's file.
    EXPECT_EQ(storage->dailyFileBytes("fhw", "c"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageSuite,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) {
                             // The text becomes the suffix of each test's name, so one back-end
                             // can be picked with a filter. GoogleTest requires these names to be
                             // unique and made of letters, digits and underscores.
                             return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST(StorageAddress, UnknownFormsAndMissingDatabasesAreRefused) {
    EXPECT_THROW(openStorage("mysql://x", 1), StorageError);
    // SQLite itself accepts an empty file name and opens a temporary database that vanishes on
    // closing, so the address has to be refused before it gets there.
    EXPECT_THROW(openStorage("sqlite:", 1), StorageError);
    // SQLite creates a missing file but not a missing folder, so this opening fails.
    EXPECT_THROW(openStorage("sqlite:/nonexistent-folder/x.db", 1), StorageError);
    // A host that starts with a slash is the folder of a Unix socket to PostgreSQL's client
    // library. No server listens there, and the failed connection must surface as the same
    // StorageError.
    EXPECT_THROW(openStorage("postgresql:///x?host=/nonexistent-folder", 1), StorageError);
}

}  // namespace
