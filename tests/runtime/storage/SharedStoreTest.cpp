/*
 * Exercises named stores from the bag in memory to the file on disk and back. A typical test fills
 * the bag, flushes it, calls resetForTests() to start a new run and reads the same name again,
 * which then has to come from the file. Hooks make single steps of reading or writing fail, so
 * that the tests can compare the file's bytes before and after. Others cover typed records, whose
 * class alias may be unknown or withdrawn while a store holds them. Hooks and aliases are shared
 * by the whole process, so a test that sets one has to take it back.
 */
#include "runtime/storage/SharedStore.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "StorageFixture.h"
#include "runtime/core/Log.h"
#include "runtime/core/Owner.h"
#include "runtime/storage/ClassAlias.h"
#include "runtime/storage/StoreFormat.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

// A typed record as the games keep one.
class Progress : public Object {
  public:
    std::string className() const override { return "Progress"; }
    double level = 0;
    std::string title;
};

// Registers one function that turns a Progress into a map and one that rebuilds it. The
// registration survives resetForTests(), so a test ends it with unregisterClassAlias() or
// purgeOwner(). ObjectWithoutAliasIsStoredAsNull counts on none being left.
void registerProgress() {
    registerClassAlias<Progress>(
        "Progress",
        [](const Progress& p) {
            return Value(ValueMap{{"level", Value(p.level)}, {"title", Value(p.title)}});
        },
        [](const Value& v) {
            auto p = std::make_shared<Progress>();
            p->level = v.get("level").toNumber();
            p->title = v.get("title").toString();
            return p;
        });
}

// Puts bytes in place without going through the store. The stream is a temporary, closed at the
// end of its statement, so the bytes can be read as soon as this returns.
void writeRaw(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

// A store is known by name and path together: no path and the path "/" give two different stores.
// An empty name gives none.
TEST_F(StorageTest, SameObjectForSameNameAndPathWithinARun) {
    auto a = SharedStore::getLocal("Velmora");
    EXPECT_EQ(a, SharedStore::getLocal("Velmora"));
    EXPECT_NE(a, SharedStore::getLocal("Velmora", "/"));
    EXPECT_EQ(SharedStore::getLocal("Ossenby", "/"), SharedStore::getLocal("Ossenby", "/"));
    EXPECT_EQ(SharedStore::getLocal(""), nullptr);
}

TEST_F(StorageTest, FlushKeepsKindsAcrossRuns) {
    {
        auto store = SharedStore::getLocal("sel_name");
        // This copy shares its contents with the store, so what is set here is what flush()
        // writes.
        Value bag = store->data();
        bag.set("name", "Player");
        // The number 1 and the text "1" look alike when printed; the checks below make sure that
        // the file keeps them apart.
        bag.set("n", 1);
        bag.set("one", "1");
        bag.set("nan", std::nan(""));
        bag.set("undef", Value());
        bag.set("list", Value(ValueList{Value(true), Value(nullptr), Value(-0.5)}));
        // Uses the same "$alias" key that marks a typed record in the file, so a reader that went
        // by the key alone would take this map for a record.
        bag.set("tagged", Value(ValueMap{{"$alias", "x"}, {"$fields", 3}}));
        EXPECT_EQ(store->flush(), FlushStatus::Flushed);
        EXPECT_EQ(toString(store->flush()), "flushed");
    }
    SharedStore::resetForTests();  // a new run
    Value bag = SharedStore::getLocal("sel_name")->data();
    EXPECT_EQ(bag.get("name").toString(), "Player");
    EXPECT_TRUE(bag.get("n").isNumber());
    EXPECT_TRUE(bag.get("one").isString());
    EXPECT_TRUE(std::isnan(bag.get("nan").toNumber()));
    // get() alone could not tell a stored undefined value from a key that was lost, hence the
    // has() check as well.
    EXPECT_TRUE(bag.has("undef"));
    EXPECT_TRUE(bag.get("undef").isUndefined());
    EXPECT_TRUE(
        bag.get("list").deepEquals(Value(ValueList{Value(true), Value(nullptr), Value(-0.5)})));
    // A user map that looks like a tag comes back as the same plain map.
    EXPECT_TRUE(bag.get("tagged").isMap());
    EXPECT_EQ(bag.get("tagged").get("$alias").toString(), "x");
}

TEST_F(StorageTest, UnflushedChangesDoNotReachTheDevice) {
    auto store = SharedStore::getLocal("s");
    store->data().set("a", 1);
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    store->data().set("a", 2);
    // Closing does not flush: the 2 is dropped and the next run reads the 1 from the last flush.
    store->close();
    SharedStore::resetForTests();
    EXPECT_EQ(SharedStore::getLocal("s")->data().get("a").toNumber(), 1);
}

TEST_F(StorageTest, InjectedWriteFailureLeavesOldDataIntact) {
    auto store = SharedStore::getLocal("Velmora");
    store->data().set("saveData", "old");
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    const std::string before = readFile(store->file());

    for (auto stage : {WriteStage::Open, WriteStage::Write, WriteStage::Sync, WriteStage::Rename}) {
        // Returning true makes that one stage fail. The stage is captured by value because the
        // hook is kept beyond this statement.
        setWriteFailureHook([stage](WriteStage s) { return s == stage; });
        store->data().set("saveData", "new");
        LogCapture log;
        EXPECT_EQ(store->flush(), FlushStatus::Failed);
        EXPECT_TRUE(log.contains("not written"));
        // The old bytes must survive a failure at each of these stages, up to and including the
        // rename. A failed folder sync has a test of its own, FailedSyncOfTheFolderFailsTheFlush.
        EXPECT_EQ(readFile(store->file()), before);
        // No temporary file is left beside the store.
        int entries = 0;
        for (const auto& e : fs::directory_iterator(store->file().parent_path()))
            (void)e, ++entries;
        EXPECT_EQ(entries, 1);
    }
    // The hook goes before the new run, which then shows that the file still loads as well as
    // having the same bytes.
    setWriteFailureHook({});
    SharedStore::resetForTests();
    EXPECT_EQ(SharedStore::getLocal("Velmora")->data().get("saveData").toString(), "old");
}

// A flush of what the file already holds writes nothing (no syncs); a change, or a file gone
// from under the store, is written again.
TEST_F(StorageTest, FlushOfUnchangedDataSkipsTheWrite) {
    auto store = SharedStore::getLocal("Velmora");
    store->data().set("saveData", "a");
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    int writes = 0;
    // Returns false throughout, so no write fails; the hook only counts how often a file is opened
    // for writing.
    setWriteFailureHook([&](WriteStage s) {
        if (s == WriteStage::Open) ++writes;
        return false;
    });
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_EQ(writes, 0);
    store->data().set("saveData", "b");
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_EQ(writes, 1);
    // The data is the same as at the last flush, so comparing it in memory is not enough: flush()
    // must also notice that the file is gone. The count goes from 1 to 2.
    fs::remove(store->file());
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_EQ(writes, 2);
    setWriteFailureHook({});
    SharedStore::resetForTests();
    EXPECT_EQ(SharedStore::getLocal("Velmora")->data().get("saveData").toString(), "b");
}

TEST_F(StorageTest, NotEnoughDiskSpaceFailsTheFlush) {
    auto store = SharedStore::getLocal("s");
    store->data().set("a", 1);
    // The argument asks for about 9.2 * 10^18 bytes of free space, more than a disk has. As this
    // is the first flush, no file may appear.
    EXPECT_EQ(store->flush(UINT64_MAX / 2), FlushStatus::Failed);
    EXPECT_FALSE(fs::exists(store->file()));
}

TEST_F(StorageTest, NamesWithPathCharactersAreEncoded) {
    const char* names[] = {"../../evil", "/etc/passwd", ".vyktrans", "a/b", "%2F", "..", "x y"};
    for (const char* name : names) {
        auto store = SharedStore::getLocal(name, std::string_view("/../x"));
        ASSERT_TRUE(store) << name;
        const fs::path file = store->file();
        // Two steps up from the file must be the stores folder, so the name and the path "/../x"
        // add exactly one folder and one file, whatever slashes or dots they hold.
        EXPECT_EQ(file.parent_path().parent_path(), root_ / "stores") << name;
        EXPECT_EQ(file.filename().string().find('/'), std::string::npos);
        EXPECT_NE(file.filename().string().front(), '.') << name;
        store->data().set("k", name);
        EXPECT_EQ(store->flush(), FlushStatus::Flushed) << name;
    }
    // Distinct names stay distinct files.
    EXPECT_NE(SharedStore::fileFor("a/b", {}), SharedStore::fileFor("a%2Fb", {}));
    // No path and an empty path are different stores, so they need different files too.
    EXPECT_NE(SharedStore::fileFor("x", {}), SharedStore::fileFor("x", std::string_view("")));
    // A name of 1000 bytes cannot be encoded in full, since common file systems allow 255 bytes
    // for a file name.
    const std::string longName(1000, 'n');
    EXPECT_LT(SharedStore::fileFor(longName, {}).filename().string().size(), 255u);
}

TEST_F(StorageTest, CorruptOrForeignFileIsKeptAsideAndReadsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The good bytes come from a real flush, so the damaged copies below are damaged only where
    // the test changes them.
    std::string valid;
    {
        auto store = SharedStore::getLocal("probe");
        store->data().set("a", 1);
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
        valid = readFile(store->file());
    }
    std::string flipped = valid;
    // Swaps the last byte for another bracket. The length stays the same, so a check of size alone
    // would not find the damage.
    flipped.back() = flipped.back() == '}' ? ']' : '}';
    const Case cases[] = {
        {"foreign", "hello world\n"},
        {"empty", ""},
        {"truncated", valid.substr(0, valid.size() - 3)},
        {"bit flip", flipped},
        {"newer version", "QVSTORE 9 00000000\n{}"},
    };
    for (const auto& c : cases) {
        // Without a new run, getLocal would return the store already in memory and never look at
        // the file.
        SharedStore::resetForTests();
        const fs::path file = SharedStore::fileFor("probe", {});
        // Removes the whole folder, including the copy kept for the case before, so that the
        // number starts at 1 again.
        fs::remove_all(file.parent_path());
        writeRaw(file, c.bytes);
        LogCapture log;
        auto store = SharedStore::getLocal("probe");
        EXPECT_EQ(store->data().size(), 0u) << c.what;
        EXPECT_TRUE(log.contains("kept as probe.qvstore.corrupt-1")) << c.what;
        EXPECT_EQ(readFile(fs::path(file.string() + ".corrupt-1")), c.bytes) << c.what;
        // The next flush writes a good store without touching the kept file.
        store->data().set("b", 2);
        EXPECT_EQ(store->flush(), FlushStatus::Flushed);
        EXPECT_TRUE(fs::exists(fs::path(file.string() + ".corrupt-1")));
    }
}

TEST_F(StorageTest, ClearRemovesKeysAndStoredData) {
    auto store = SharedStore::getLocal("Tarrowind");
    Value bag = store->data();
    bag.set("saveData", 1);
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_TRUE(store->clear());
    EXPECT_EQ(bag.size(), 0u);  // the live bag is emptied
    EXPECT_FALSE(fs::exists(store->file()));
    // Proves that the stored data is gone as well: a new run finds nothing to load.
    SharedStore::resetForTests();
    EXPECT_EQ(SharedStore::getLocal("Tarrowind")->data().size(), 0u);
}

TEST_F(StorageTest, TypedRecordsComeBackAsTheirClass) {
    registerProgress();
    {
        auto p = std::make_shared<Progress>();
        p->level = 4;
        p->title = "four";
        auto store = SharedStore::getLocal("Ossenby", "/");
        store->data().set("saveData", Value(p));
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
        // Looks at the raw file, because a read through the store would hide how the class was
        // recorded.
        EXPECT_NE(readFile(store->file()).find("\"$alias\":\"Progress\""), std::string::npos);
    }
    SharedStore::resetForTests();
    // The alias is still registered in this run, so the map in the file is rebuilt as a Progress.
    auto back = SharedStore::getLocal("Ossenby", "/")->data().get("saveData").as<Progress>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 4);
    EXPECT_EQ(back->title, "four");
    unregisterClassAlias("Progress");
}

TEST_F(StorageTest, RecordReadBeforeItsAliasIsRegisteredResolvesLater) {
    registerProgress();
    {
        auto store = SharedStore::getLocal("g");
        store->data().set("saveData", Value(std::make_shared<Progress>()));
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    // The alias must go before the new run loads the file, or the record would be rebuilt as a
    // Progress at once.
    unregisterClassAlias("Progress");
    SharedStore::resetForTests();
    auto store = SharedStore::getLocal("g");
    auto raw = store->data().get("saveData");
    EXPECT_FALSE(raw.as<Progress>());
    // With no class for the alias, the value is held as a StoredRecord that keeps the alias and
    // the fields, so nothing is lost.
    ASSERT_TRUE(raw.as<StoredRecord>());
    EXPECT_EQ(raw.as<StoredRecord>()->alias(), "Progress");
    // Written back unchanged while unknown.
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    registerProgress();
    // The same store, not loaded again, now gives a Progress: the record is resolved when it is
    // fetched after the registration.
    EXPECT_TRUE(store->data().get("saveData").as<Progress>());
    unregisterClassAlias("Progress");
}

TEST_F(StorageTest, PurgedOwnerLeavesNoObjectOfItsClassInStores) {
    const OwnerId module = newOwnerId();
    {
        // What is registered inside this scope belongs to the module, which is how purgeOwner()
        // finds it later.
        OwnerScope scope(module);
        registerProgress();
    }
    auto p = std::make_shared<Progress>();
    p->level = 7;
    auto store = SharedStore::getLocal("m");
    store->data().set("saveData", Value(p));
    // Withdraws the alias and turns live objects of the class into StoredRecords. The fields have
    // to be taken while the class can still be converted: the level 7 was never flushed, so it
    // exists only in the object.
    purgeOwner(module);
    EXPECT_FALSE(codecForAlias("Progress"));
    auto record = store->data().get("saveData").as<StoredRecord>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fields().get("level").toNumber(), 7);
}

// Lists shared many times over, or held inside themselves, are walked once at an unload.
TEST_F(StorageTest, PurgeWalksSharedListsOnce) {
    const OwnerId module = newOwnerId();
    {
        OwnerScope scope(module);
        registerProgress();
    }
    Value bottom = Value(ValueList{Value(std::make_shared<Progress>())});
    Value doubling = bottom;
    // Each round makes a list that holds the one before it twice. After 60 rounds there are 2^60
    // ways down to the bottom list but only 61 lists, so the purge finishes only if it remembers
    // where it has been.
    for (int i = 0; i < 60; ++i) doubling = Value(ValueList{doubling, doubling});
    // The outer list now holds itself as a third element, which is the size of 3 checked below.
    doubling.push(doubling);
    auto store = SharedStore::getLocal("m");
    store->data().set("saveData", doubling);
    purgeOwner(module);
    // The object is replaced inside the shared list itself, so this older handle sees the
    // StoredRecord too.
    EXPECT_TRUE(bottom.at(0).as<StoredRecord>());
    EXPECT_EQ(store->data().get("saveData").size(), 3u);
    doubling.asList()->pop_back();  // break the cycle so the lists are freed
}

// No alias is registered here. The flush still succeeds, the loss is logged, and the value reads
// as null in the next run instead of the key being dropped.
TEST_F(StorageTest, ObjectWithoutAliasIsStoredAsNull) {
    auto store = SharedStore::getLocal("o");
    store->data().set("x", Value(std::make_shared<Progress>()));
    LogCapture log;
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_TRUE(log.contains("no class alias"));
    SharedStore::resetForTests();
    EXPECT_TRUE(SharedStore::getLocal("o")->data().get("x").isNull());
}

TEST_F(StorageTest, RecordThatFailsToWriteFailsTheFlushAndKeepsTheFile) {
    auto store = SharedStore::getLocal("w");
    store->data().set("level", 3);
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    const std::string before = readFile(store->file());
    registerClassAlias<Progress>(
        "Progress", [](const Progress&) -> Value { throw std::runtime_error("broken record"); },
        [](const Value&) { return std::make_shared<Progress>(); });
    store->data().set("saveData", Value(std::make_shared<Progress>()));
    LogCapture log;
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    EXPECT_TRUE(log.contains("broken record"));
    EXPECT_EQ(readFile(store->file()), before);
    unregisterClassAlias("Progress");
}

// A store file that is there but cannot be read is no corrupt file: it stays where it is, the
// run goes on with an empty store, and nothing replaces the file in this run.
TEST_F(StorageTest, UnreadableFileIsLeftInPlaceAndNeverReplaced) {
    struct Case {
        const char* what;
        ReadStage stage;
        int error;
    };
    const Case cases[] = {
        {"out of descriptors", ReadStage::Open, EMFILE},
        {"no permission", ReadStage::Open, EACCES},
        {"device error", ReadStage::Read, EIO},
        {"out of memory", ReadStage::Read, ENOMEM},
    };
    {
        auto store = SharedStore::getLocal("Velmora");
        store->data().set("saveData", "progress");
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    const fs::path file = SharedStore::fileFor("Velmora", {});
    const std::string before = readFile(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedStore::resetForTests();
        // Returns the errno value to report at the chosen stage; 0 lets the other stage go on.
        setReadFailureHook([c](ReadStage s) { return s == c.stage ? c.error : 0; });
        LogCapture log;
        std::shared_ptr<SharedStore> store;
        ASSERT_NO_THROW(store = SharedStore::getLocal("Velmora"));
        // Removed right after loading, so the failures below come from the store remembering its
        // failed read and not from the hook.
        setReadFailureHook({});
        EXPECT_EQ(store->data().size(), 0u);
        EXPECT_TRUE(log.contains("cannot be read"));
        EXPECT_TRUE(log.contains(std::strerror(c.error)));
        EXPECT_FALSE(store->readFailure().empty());
        store->data().set("saveData", "fresh");
        // The bag is empty only because the file could not be read. Writing "fresh" would destroy
        // the progress still on disk, so flush() refuses, and so does clear().
        EXPECT_EQ(store->flush(), FlushStatus::Failed);
        EXPECT_TRUE(log.contains("not written"));
        EXPECT_FALSE(store->clear());
        EXPECT_EQ(readFile(file), before);
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
    }
    // The refusal lasts for one run only, since the new store object reads the file for itself.
    SharedStore::resetForTests();  // the next run reads it again
    EXPECT_EQ(SharedStore::getLocal("Velmora")->data().get("saveData").toString(), "progress");
}

// A read error from the system (here: the store file is a folder) is a result, never an
// exception out of the store.
TEST_F(StorageTest, ReadErrorIsAResultNotAnException) {
    const fs::path file = SharedStore::fileFor("Velmora", {});
    fs::create_directories(file);
    std::string bytes, error;
    EXPECT_EQ(readWholeFile(file, bytes, &error), ReadStatus::Failed);
    // Linux reports EISDIR when a folder is read as a file; the system's own text for it must
    // reach the caller.
    EXPECT_NE(error.find(std::strerror(EISDIR)), std::string::npos);
    // An absent file is Missing, not Failed, which lets a store start empty and still be written.
    EXPECT_EQ(readWholeFile(root_ / "none", bytes), ReadStatus::Missing);
    LogCapture log;
    std::shared_ptr<SharedStore> store;
    ASSERT_NO_THROW(store = SharedStore::getLocal("Velmora"));
    EXPECT_EQ(store->data().size(), 0u);
    EXPECT_TRUE(log.contains("cannot be read"));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(StorageTest, FailedSyncOfTheFolderFailsTheFlush) {
    auto store = SharedStore::getLocal("Tarrowind");
    store->data().set("saveData", 1);
    setWriteFailureHook([](WriteStage s) { return s == WriteStage::SyncFolder; });
    LogCapture log;
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    EXPECT_TRUE(log.contains("cannot sync folder"));
    setWriteFailureHook({});
    // The bag has not changed since the failed flush, yet this one succeeds: a failed write does
    // not block the store for the rest of the run, as a failed read does.
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
}

// Texts are bytes: keys and values that are not UTF-8 come back exactly, never merged or
// replaced, and files written before such texts were kept read as they did.
TEST_F(StorageTest, TextsThatAreNotUtf8KeepTheirBytes) {
    // The first two differ only in an invalid byte, so replacing such bytes would merge them into
    // one key. The fifth decodes to U+110000, just past the last code point, and "cut" ends after
    // two of the three bytes of a euro sign.
    const std::string texts[] = {
        "k\xff",
        "k\xfe",
        "\xc0\xaf",      // overlong "/"
        "\xed\xa0\x80",  // a surrogate
        "\xf4\x90\x80\x80",
        "cut \xe2\x82",
        std::string("nul\0byte", 8),
        "plain",
        "€ ok",
    };
    const std::string name = "store \xff";
    {
        auto store = SharedStore::getLocal(name, std::string_view("p\xfe"));
        Value bag = store->data();
        // Each text serves as a key and, inside a list, as a value, so both ways of writing it are
        // covered.
        for (const auto& t : texts) bag.set(t, Value(ValueList{Value(t)}));
        bag.set("user", Value(ValueMap{{"$bytes", "00"}}));  // looks like the tag
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    SharedStore::resetForTests();
    auto store = SharedStore::getLocal(name, std::string_view("p\xfe"));
    Value bag = store->data();
    // Nine texts and "user" make ten keys; a smaller count would mean that two keys were merged.
    EXPECT_EQ(bag.size(), std::size(texts) + 1);
    for (const auto& t : texts) EXPECT_EQ(bag.get(t).at(0).toString(), t) << t;
    EXPECT_EQ(bag.get("user").get("$bytes").toString(), "00");
    std::string error;
    // Decodes the file directly, since it holds the store's name and path as well, and these must
    // keep their bytes too.
    const auto contents = decodeStore(readFile(store->file()), error);
    ASSERT_TRUE(contents) << error;
    EXPECT_EQ(contents->name, name);
    EXPECT_EQ(contents->path, std::optional<std::string>("p\xfe"));
}

// Bags that hold themselves, or that would write without end, are refused whole: the flush
// fails, says why, and the stored file keeps what it held. A list held twice (not inside
// itself) is written in both places.
TEST_F(StorageTest, SelfHoldingOrBoundlessBagsAreRefused) {
    using Build = std::function<Value()>;
    // Copies of a Value share one list, so pushing the list into itself makes a real cycle and not
    // a snapshot.
    const auto selfList = [] {
        Value list = Value::list();
        list.push(1);
        list.push(list);
        return list;
    };
    // The cycle runs through a second map, so comparing a map with its direct children would not
    // find it.
    const auto selfMap = [] {
        Value map = Value::map();
        map.set("inner", Value(ValueMap{}));
        map.get("inner").set("outer", map);
        return map;
    };
    // The cycle runs from the record to its fields and back, so the check has to look inside
    // records as well as lists and maps.
    const auto selfRecord = [] {
        Value fields = Value::map();
        auto record = std::make_shared<StoredRecord>("Progress", fields);
        fields.set("me", Value(record));
        return Value(record);
    };
    const auto doubling = [] {  // 2^60 values if written out
        Value v = 0;
        for (int i = 0; i < 60; ++i) v = Value(ValueList{v, v});
        return v;
    };
    // There is no cycle and there are only 301 values, so the limit of 256 levels is what stops
    // this one.
    const auto deep = [] {
        Value v = 0;
        for (int i = 0; i < 300; ++i) v = Value(ValueList{v});
        return v;
    };
    const std::tuple<const char*, Build, const char*> cases[] = {
        {"list in itself", selfList, "holds itself"},
        {"map in itself", selfMap, "holds itself"},
        {"record in itself", selfRecord, "holds itself"},
        {"doubling lists", doubling, "values to write"},
        {"too deep", deep, "nested more than 256"},
    };
    auto store = SharedStore::getLocal("Ossenby", "/");
    store->data().set("saveData", "kept");
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    const std::string before = readFile(store->file());
    for (const auto& [what, build, reason] : cases) {
        SCOPED_TRACE(what);
        Value v = build();
        store->data().set("bad", v);
        LogCapture log;
        EXPECT_EQ(store->flush(), FlushStatus::Failed);
        EXPECT_TRUE(log.contains(reason));
        EXPECT_EQ(readFile(store->file()), before);
        // Left in the bag, the refused value would make the later flush of "twice" fail too.
        store->data().erase("bad");
        // Break the cycles so the values are freed.
        if (auto* list = v.asList()) list->clear();
        if (auto* map = v.asMap()) map->clear();
        if (auto record = v.as<StoredRecord>()) {
            Value fields = record->fields();  // shares the record's map
            fields.asMap()->clear();
        }
    }
    // Both keys hold the same list. Meeting a value twice is no cycle, so it is written out at
    // each place.
    Value shared = Value(ValueList{Value("a"), Value("b")});
    store->data().set("twice", Value(ValueMap{{"x", shared}, {"y", shared}}));
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    SharedStore::resetForTests();
    Value twice = SharedStore::getLocal("Ossenby", "/")->data().get("twice");
    EXPECT_TRUE(twice.get("x").deepEquals(shared));
    EXPECT_TRUE(twice.get("y").deepEquals(shared));
}
