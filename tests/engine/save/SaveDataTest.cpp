/*
 * Saves, reloads, deletes and damages the progress record of three game variants and checks what
 * comes back. Each test works in a temporary storage folder of its own; a simulated restart drops
 * the stores held in memory, so the next load has to read the file. The tests tell two kinds of
 * bad data apart: a file or value that is no record reads as nothing and is kept aside, while a
 * record with single bad properties loads with defaults in their place. The last tests compute
 * scores and completion on records in memory, without any file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "EngineFixture.h"
#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/save/GameInfo.h"
#include "engine/save/SaveData.h"
#include "runtime/core/Log.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/ClassAlias.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/storage/StorageRoots.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// What the tests expect of one variant: the name and optional path that locate its store, and the
// scene and slot counts a fresh GameInfo must have once that variant is selected.
struct GameRow {
    Game variant;
    const char* name;
    std::optional<std::string_view> path;
    std::size_t scenes;
    std::size_t slots;
};

// Tests pick rows by index, so the order matters. The property cases further down use row 0 and
// have its sizes written in: 19 scenes, last index 18, and 3 slots.
const GameRow kGames[] = {
    {Game::Velmora, "Velmora", std::nullopt, 19, 3},
    {Game::Tarrowind, "Tarrowind", std::nullopt, 16, 4},
    {Game::Ossenby, "Ossenby", "/", 14, 3},
};

// Moves the storage root to a temporary folder for each test and puts the earlier one back
// afterwards. Helpers select a game, build sample progress and look at the files on disk.
class SaveDataTest : public EngineTest {
  protected:
    fs::path root;
    fs::path previousRoot;  // the test environment's folder

    void SetUp() override {
        EngineTest::SetUp();
        root =
            fs::temp_directory_path() /
            ("qv-engine-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left, since several tests begin by expecting no
        // record. The stores in memory are reset only after the root has moved, so none opened
        // under the old root is used again.
        fs::remove_all(root);
        previousRoot = runtime::storageRoot();
        runtime::setStorageRoot(root);
        runtime::SharedStore::resetForTests();
    }
    void TearDown() override {
        // Removed first, because a failed ASSERT can leave a test with its hook still set, and
        // later tests would then see their writes fail.
        runtime::setWriteFailureHook({});
        runtime::SharedStore::resetForTests();
        runtime::setStorageRoot(previousRoot);
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    // Call it before building a GameInfo: the variant decides the scene and slot counts, and the
    // name decides which store SaveData opens.
    void play(const GameRow& game) {
        useGame(game.variant);
        SaveData::gameName = game.name;
    }
    // A new run: the stores are read from the device again.
    static void restart() { runtime::SharedStore::resetForTests(); }

    // Needs a game selected first, because it indexes lists sized by the variant. The values
    // differ from the defaults, so a lost field shows in a comparison. The -20 in the last scene
    // covers both a negative score and the end of the list; the total is 340 - 20 = 320.
    static GameInfo progress() {
        GameInfo info;
        info.difficultLevel = DifficultLevel::EXPERT;
        info.isFinishedCasualNormal = true;
        info.currentSceneNum = 7;
        info.sceneInfo[0].isEnable = true;
        info.sceneInfo[0].isMsg = true;
        info.sceneInfo[0].hoType[1] = 1;
        info.sceneInfo[0].score[1] = 340;
        info.sceneInfo.back().score[0] = -20;
        return info;
    }
    static fs::path storeFile(const GameRow& game) {
        return runtime::SharedStore::fileFor(game.name, game.path);
    }
    // rfind with position 0 can match only at the start of the name, so this is a prefix test:
    // ".rejected" also finds ".rejected-1". The parent folder must exist, as directory_iterator
    // throws otherwise.
    static bool hasFileStartingWith(const fs::path& file, const std::string& suffix) {
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().rfind(file.filename().string() + suffix, 0) == 0)
                return true;
        return false;
    }
};

TEST_F(SaveDataTest, RoundTripPerGame) {
    for (const GameRow& game : kGames) {
        SCOPED_TRACE(game.name);
        play(game);
        EXPECT_EQ(SaveData::loadData(), nullptr);  // first start: no store
        const GameInfo saved = progress();
        ASSERT_EQ(saved.sceneInfo.size(), game.scenes);
        ASSERT_EQ(saved.sceneInfo[0].hoType.size(), game.slots);
        EXPECT_TRUE(SaveData::saveData(saved));
        EXPECT_TRUE(fs::exists(storeFile(game)));
        // Without this the load could be answered from memory and would prove nothing about the
        // file.
        restart();
        const auto loaded = SaveData::loadData();
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->toValue().deepEquals(saved.toValue()));
        EXPECT_EQ(loaded->className(), "GameInfo");
        // The third game does not store the story position, so the 7 set in progress() comes back
        // as 0. The deepEquals above still holds because toValue() leaves the field out on both
        // sides.
        const bool story = game.variant != Game::Ossenby;
        EXPECT_EQ(loaded->toValue().has("currentSceneNum"), story);
        EXPECT_EQ(loaded->currentSceneNum, story ? 7u : 0u);
    }
}

TEST_F(SaveDataTest, NewRunLeavesOnlyTheFreshRecord) {
    play(kGames[0]);
    ASSERT_TRUE(SaveData::saveData(progress()));
    ASSERT_TRUE(SaveData::destroySO());
    // No restart here: the record must be gone within the same run too.
    EXPECT_EQ(SaveData::loadData(), nullptr);
    GameInfo fresh;
    fresh.isFinishedCasualNormal = true;
    fresh.sceneInfo[0].isEnable = true;
    ASSERT_TRUE(SaveData::saveData(fresh));
    restart();
    const auto loaded = SaveData::loadData();
    ASSERT_NE(loaded, nullptr);
    // A leftover of the old progress would break the match, for example its EXPERT difficulty or
    // its total of 320 where 0 is expected.
    EXPECT_TRUE(loaded->toValue().deepEquals(fresh.toValue()));
    EXPECT_EQ(loaded->getTotalScore(), 0u);
}

// A new run closed before its first save does not bring the old progress back.
TEST_F(SaveDataTest, DestroyRemovesTheRecordFromTheDevice) {
    for (const GameRow& game : kGames) {
        SCOPED_TRACE(game.name);
        play(game);
        ASSERT_TRUE(SaveData::saveData(progress()));
        EXPECT_TRUE(SaveData::destroySO());
        // The file itself has to go, not just the entry inside it; the restart then shows that
        // nothing on the device brings the record back.
        EXPECT_FALSE(fs::exists(storeFile(game)));
        restart();
        EXPECT_EQ(SaveData::loadData(), nullptr);
        EXPECT_TRUE(SaveData::destroySO());  // nothing stored: nothing to remove
    }
}

TEST_F(SaveDataTest, FailedWriteOfANewRunIsLoggedAndTheNextSaveWritesIt) {
    for (const runtime::WriteStage stage :
         {runtime::WriteStage::Open, runtime::WriteStage::Write, runtime::WriteStage::Sync,
          runtime::WriteStage::Rename}) {
        SCOPED_TRACE(static_cast<int>(stage));
        play(kGames[1]);
        ASSERT_TRUE(SaveData::saveData(progress()));
        ASSERT_TRUE(SaveData::destroySO());
        // Fails exactly one stage of the write per round, so each point at which a save can break
        // off is tried by itself.
        runtime::setWriteFailureHook([stage](runtime::WriteStage s) { return s == stage; });
        runtime::LogCapture log;
        EXPECT_FALSE(SaveData::saveData(GameInfo{}));  // ignored by the game; logged
        EXPECT_TRUE(log.contains("could not write"));
        runtime::setWriteFailureHook({});
        // Drops whatever the failed save left in memory, so the load reports only what reached the
        // device.
        restart();
        EXPECT_EQ(SaveData::loadData(), nullptr);  // no half-written record
        // The next save that succeeds writes the new run.
        ASSERT_TRUE(SaveData::saveData(GameInfo{}));
        restart();
        ASSERT_NE(SaveData::loadData(), nullptr);
        EXPECT_EQ(SaveData::loadData()->getTotalScore(), 0u);
        restart();
        // The next stage must start from an empty folder, with the stores already dropped from
        // memory.
        fs::remove_all(root);
    }
}

// Files that are not a whole store: each reads as no record and is kept aside, never read
// out of range.
TEST_F(SaveDataTest, CorruptOrShortFileIsKeptAsideAndReadsAsNone) {
    using Damage = std::function<std::string(const std::string& file)>;
    // Each entry turns the text of a good file into a damaged one. "header only" keeps the first
    // line with its newline, and "not json" ignores the input and supplies a text of its own.
    const std::pair<const char*, Damage> cases[] = {
        {"not json", [](const std::string&) { return std::string("QVSTORE 1 0000\n{not json"); }},
        {"cut in half", [](const std::string& f) { return f.substr(0, f.size() / 2); }},
        {"header only", [](const std::string& f) { return f.substr(0, f.find('\n') + 1); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"one byte changed",
         [](const std::string& f) {
             std::string changed = f;
             // Flips the lowest bit of one byte near the end. The length stays the same, so the
             // damage cannot be noticed by size.
             changed[changed.size() - 5] ^= 0x01;
             return changed;
         }},
    };
    const GameRow& game = kGames[2];
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        play(game);
        ASSERT_TRUE(SaveData::saveData(progress()));
        // Forgets the good store, so the load further down has to read the damaged file.
        restart();
        std::string file;
        {
            // The inner blocks close each stream before the next step: the reader before the file
            // is rewritten, the writer, which flushes on closing, before the store reads it.
            std::ifstream in(storeFile(game), std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), {});
        }
        {
            std::ofstream out(storeFile(game), std::ios::binary | std::ios::trunc);
            out << damage(file);
        }
        runtime::LogCapture log;
        EXPECT_EQ(SaveData::loadData(), nullptr);
        EXPECT_FALSE(log.lines().empty());
        // Either suffix will do, because the test asks only that the damaged file was kept, not at
        // which step it was refused.
        const bool keptAside = hasFileStartingWith(storeFile(game), ".corrupt") ||
                               hasFileStartingWith(storeFile(game), ".rejected");
        EXPECT_TRUE(keptAside);
        restart();
        fs::remove_all(root);
    }
}

// The device holds the record under "saveData" with the alias "GameInfo"; the scene entries
// inside carry no alias of their own.
TEST_F(SaveDataTest, StoredFormOfTheRecord) {
    for (const GameRow& game : kGames) {
        SCOPED_TRACE(game.name);
        play(game);
        ASSERT_TRUE(SaveData::saveData(progress()));
        std::ifstream in(storeFile(game), std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), {}};
        // Matches the exact text on disk, so the alias must be the first entry of the record and
        // no spaces may be added around it.
        EXPECT_NE(file.find("\"saveData\":{\"$alias\":\"GameInfo\""), std::string::npos);
        std::size_t aliases = 0;
        // Continues one character past each hit until none is left. One alias in the whole file
        // means that the scene entries carry none.
        for (std::size_t at = file.find("$alias"); at != std::string::npos;
             at = file.find("$alias", at + 1))
            ++aliases;
        EXPECT_EQ(aliases, 1u);
        const auto store = runtime::SharedStore::getLocal(game.name, game.path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->data().asMap()->size(), 1u);  // the store holds nothing else
        EXPECT_EQ(store->name(), game.name);
        EXPECT_EQ(store->path(), game.path ? std::optional<std::string>(*game.path) : std::nullopt);
    }
}

// Values that are no record of the game at all: each is refused, logged and kept aside.
TEST_F(SaveDataTest, ForeignValuesAreRejected) {
    using Mutate = std::function<void(runtime::Value & bag)>;
    // The last case has all the right fields but lacks the record wrapper with its alias, and that
    // alone is enough for a refusal.
    const std::pair<const char*, Mutate> cases[] = {
        {"another class",
         [](runtime::Value& bag) {
             bag.set(SaveData::kKey,
                     std::make_shared<runtime::StoredRecord>("SceneInfo", runtime::Value::map()));
         }},
        {"plain text", [](runtime::Value& bag) { bag.set(SaveData::kKey, "hello"); }},
        {"plain map", [](runtime::Value& bag) { bag.set(SaveData::kKey, progress().toValue()); }},
    };
    for (const auto& [what, mutate] : cases) {
        SCOPED_TRACE(what);
        play(kGames[0]);
        // Done by hand because the test fills the store directly instead of going through a save.
        SaveData::registerAlias();
        auto store = runtime::SharedStore::getLocal("Velmora");
        // The copy shares its map with the store: mutate() changes bag, yet it is the store that
        // gets flushed.
        runtime::Value bag = store->data();
        mutate(bag);
        ASSERT_EQ(store->flush(), runtime::FlushStatus::Flushed);
        restart();
        runtime::LogCapture log;
        EXPECT_EQ(SaveData::loadData(), nullptr);
        EXPECT_TRUE(log.contains("not a record of this game"));
        EXPECT_TRUE(hasFileStartingWith(storeFile(kGames[0]), ".rejected"));
        EXPECT_EQ(SaveData::loadData(), nullptr);  // again: no second copy
        EXPECT_FALSE(hasFileStartingWith(storeFile(kGames[0]), ".rejected-2"));
        EXPECT_TRUE(fs::exists(storeFile(kGames[0])));  // the file itself stays until a save
        restart();
        fs::remove_all(root);
    }
}

// A rejected file is copied aside once, however many starts read it; another rejected file
// gets a copy of its own.
TEST_F(SaveDataTest, RejectedFileIsCopiedAsideOnce) {
    const GameRow& game = kGames[0];
    play(game);
    const auto storeText = [](const char* text) {
        auto store = runtime::SharedStore::getLocal("Velmora");
        store->data().set(SaveData::kKey, text);
        ASSERT_EQ(store->flush(), runtime::FlushStatus::Flushed);
    };
    // Each round drops the stores first, so every load counts as a new start that meets the same
    // file.
    const auto startsReading = [this](int starts) {
        for (int i = 0; i < starts; ++i) {
            restart();
            EXPECT_EQ(SaveData::loadData(), nullptr);
        }
    };
    storeText("not a record");
    startsReading(3);
    EXPECT_TRUE(hasFileStartingWith(storeFile(game), ".rejected-1"));
    EXPECT_FALSE(hasFileStartingWith(storeFile(game), ".rejected-2"));
    restart();
    // Replaces the value under the same key, so the file differs from the one already copied and
    // earns a second copy. Its two reads must still not lead to a third.
    storeText("another one");
    startsReading(2);
    EXPECT_TRUE(hasFileStartingWith(storeFile(game), ".rejected-2"));
    EXPECT_FALSE(hasFileStartingWith(storeFile(game), ".rejected-3"));
}

// A record with one property missing or of the wrong type: that property takes its default
// (logged), the scene list takes the game's length, and the rest of the progress is kept.
TEST_F(SaveDataTest, EachPropertyIsReadByNameAndABadOneTakesItsDefault) {
    using Change = std::function<void(runtime::Value & fields)>;
    using Expect = std::function<void(GameInfo & expected)>;
    // Pairs a change to the stored fields with the same change made by hand to a GameInfo. Where
    // the second does nothing, the loaded record must equal the untouched progress.
    struct Case {
        const char* what;
        Change stored;     // the change to the stored record
        Expect expected;   // the same change in the record read back
        const char* logs;  // the property named in the log
    };
    // Returns a value that shares its contents with the record, so a set or erase on the result
    // changes the stored fields.
    const auto scene = [](runtime::Value& f, std::size_t i) { return f.get("sceneInfo").at(i); };
    // Cases with an empty expectation lose nothing: a surplus scene is dropped, and a score slot
    // that is cut off held 0, which is also its default. "fewer scenes" does lose data, since the
    // removed last scene held the -20 and returns as a default entry. A flag stored as the number
    // 1 counts as mistyped and reads as false.
    const Case cases[] = {
        {"mistyped difficulty", [](runtime::Value& f) { f.set("difficultLevel", "2"); },
         [](GameInfo& e) { e.difficultLevel = 0; }, "difficultLevel"},
        {"difficulty out of range", [](runtime::Value& f) { f.set("difficultLevel", 9); },
         [](GameInfo& e) { e.difficultLevel = 0; }, "difficultLevel"},
        {"missing finished flag", [](runtime::Value& f) { f.erase("isFinishedCasualNormal"); },
         [](GameInfo& e) { e.isFinishedCasualNormal = false; }, "isFinishedCasualNormal"},
        {"missing story position", [](runtime::Value& f) { f.erase("currentSceneNum"); },
         [](GameInfo& e) { e.currentSceneNum = 0; }, "currentSceneNum"},
        {"negative story position", [](runtime::Value& f) { f.set("currentSceneNum", -1); },
         [](GameInfo& e) { e.currentSceneNum = 0; }, "currentSceneNum"},
        {"mistyped game mode", [](runtime::Value& f) { f.set("gameMode", true); }, [](GameInfo&) {},
         "gameMode"},
        {"missing scene list", [](runtime::Value& f) { f.erase("sceneInfo"); },
         [](GameInfo& e) { e.sceneInfo.assign(19, SceneInfo()); }, "sceneInfo"},
        {"fewer scenes", [](runtime::Value& f) { f.get("sceneInfo").asList()->pop_back(); },
         [](GameInfo& e) { e.sceneInfo.back() = SceneInfo(); }, "sceneInfo"},
        {"more scenes",
         [](runtime::Value& f) {
             SceneInfo extra;
             // A score other than 0 makes the surplus scene visible if it were wrongly kept.
             extra.score[0] = 5;
             f.get("sceneInfo").asList()->push_back(extra.toValue());
         },
         [](GameInfo&) {}, "sceneInfo"},
        {"scene not a record", [](runtime::Value& f) { (*f.get("sceneInfo").asList())[0] = 5; },
         [](GameInfo& e) { e.sceneInfo[0] = SceneInfo(); }, "sceneInfo"},
        {"mistyped scene flag", [scene](runtime::Value& f) { scene(f, 0).set("isEnable", 1); },
         [](GameInfo& e) { e.sceneInfo[0].isEnable = false; }, "isEnable"},
        {"missing message flag", [scene](runtime::Value& f) { scene(f, 0).erase("isMsg"); },
         [](GameInfo& e) { e.sceneInfo[0].isMsg = false; }, "isMsg"},
        {"slot not 0 or 1",
         [scene](runtime::Value& f) { (*scene(f, 0).get("hoType").asList())[1] = 2; },
         [](GameInfo& e) { e.sceneInfo[0].hoType[1] = 0; }, "hoType"},
        {"fewer slots",
         [scene](runtime::Value& f) { scene(f, 18).get("score").asList()->pop_back(); },
         [](GameInfo&) {}, "score"},
        {"score not whole",
         [scene](runtime::Value& f) { (*scene(f, 0).get("score").asList())[1] = 1.5; },
         [](GameInfo& e) { e.sceneInfo[0].score[1] = 0; }, "score"},
        {"scores not a list", [scene](runtime::Value& f) { scene(f, 18).set("score", "x"); },
         [](GameInfo& e) { e.sceneInfo[18].score.assign(3, 0); }, "score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(kGames[0]);
        SaveData::registerAlias();
        // Starts from valid fields, spoils one of them and wraps the result under the right alias,
        // so the record is recognised and only the property check can object.
        runtime::Value fields = progress().toValue();
        c.stored(fields);
        auto store = runtime::SharedStore::getLocal("Velmora");
        store->data().set(SaveData::kKey,
                          std::make_shared<runtime::StoredRecord>("GameInfo", fields));
        ASSERT_EQ(store->flush(), runtime::FlushStatus::Flushed);
        restart();
        runtime::LogCapture log;
        const auto loaded = SaveData::loadData();
        ASSERT_NE(loaded, nullptr);
        // Built anew rather than taken from the changed fields, so the comparison does not depend
        // on the damage itself.
        GameInfo expected = progress();
        c.expected(expected);
        EXPECT_TRUE(loaded->toValue().deepEquals(expected.toValue()))
            << loaded->toValue().toString();
        EXPECT_TRUE(log.contains(c.logs));
        // A repaired record is not a refused one, so no copy is put aside.
        EXPECT_FALSE(hasFileStartingWith(storeFile(kGames[0]), ".rejected"));
        restart();
        fs::remove_all(root);
    }
}

struct ScoreRow {
    Game variant;
    std::vector<std::int32_t> firstScene;  // slot scores of scene 0, others 0
    std::uint32_t total;
};

// The sum over the slots as stored; only the total is held within 0 and the 32-bit maximum.
TEST_F(SaveDataTest, TotalScoreIsTheSumHeldWithinItsRange) {
    // Negative slots count against the others before the total is limited: 100 - 20 + 0 gives 80,
    // while -30 - 40 - 50 is -120 and is held at 0. Limiting each slot by itself would give 100 in
    // the first of these.
    const ScoreRow rows[] = {
        {Game::Velmora, {100, 200, 300}, 600},
        {Game::Velmora, {100, -20, 0}, 80},
        {Game::Velmora, {-30, 50, 0}, 20},
        {Game::Velmora, {-30, -40, -50}, 0},
        {Game::Tarrowind, {10, 20, 30, 40}, 100},
        {Game::Ossenby, {10, 20, 30, 40}, 60},  // a fourth slot is not game C's
    };
    for (const ScoreRow& row : rows) {
        useGame(row.variant);
        GameInfo info;
        info.sceneInfo[0].score = row.firstScene;
        // Keeps both slot lists of the scene at the same length, also in the row that has one slot
        // more than its game uses.
        info.sceneInfo[0].hoType.resize(row.firstScene.size());
        EXPECT_EQ(info.getTotalScore(), row.total);
    }
    useGame(Game::Velmora);
    GameInfo acrossScenes;
    acrossScenes.sceneInfo[0].score = {500, 0, 0};
    // The negative score lies in another scene and still counts: 500 - 120 = 380.
    acrossScenes.sceneInfo[5].score = {0, -120, 0};
    EXPECT_EQ(acrossScenes.getTotalScore(), 380u);
    GameInfo big;
    // 19 scenes with 3 slots at the 32-bit signed maximum add up to 122406567879, far beyond 32
    // bits. The sum must therefore be kept in a wider type until it is limited.
    for (auto& s : big.sceneInfo) s.score.assign(3, INT32_MAX);
    EXPECT_EQ(big.getTotalScore(), UINT32_MAX);
    // The other 54 slots give 115964116938 and these three take away 6442450944, which leaves
    // 109521665994. A running total limited after each step could give a different answer.
    big.sceneInfo[0].score = {INT32_MIN, INT32_MIN, INT32_MIN};  // still far above the maximum
    EXPECT_EQ(big.getTotalScore(), UINT32_MAX);
}

TEST_F(SaveDataTest, CompletedNeedsEverySlotOfTheGame) {
    for (const GameRow& game : kGames) {
        SCOPED_TRACE(game.name);
        useGame(game.variant);
        GameInfo info;
        EXPECT_FALSE(info.isCompleted());
        // Sized by the game's own slot count, so the variant with four slots needs all four done.
        for (auto& s : info.sceneInfo) s.hoType.assign(game.slots, 1);
        EXPECT_TRUE(info.isCompleted());
        // A single open slot at the very end of the last scene must be enough, so the check has to
        // look through the whole list.
        info.sceneInfo.back().hoType[game.slots - 1] = 0;
        EXPECT_FALSE(info.isCompleted());
        info.sceneInfo.back().hoType.resize(game.slots - 1);  // a short entry is not done
        EXPECT_FALSE(info.isCompleted());
    }
}

}  // namespace
}  // namespace engine::test
