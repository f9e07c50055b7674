/*
 * Keeps named data bags in memory for the run and moves them to and from disk. getLocal() turns
 * name and path into a file path, which is also the key for finding the same object again; the
 * first request loads the file. Changes made through data() stay in memory until flush() encodes
 * the whole bag and replaces the file. A failed read sets readFailure_, which makes flush() refuse
 * and keeps clear() off the file.
 */
#include "runtime/storage/SharedStore.h"

#include <sys/statvfs.h>

#include <exception>
#include <map>
#include <set>
#include <system_error>

#include "runtime/core/Hash.h"
#include "runtime/core/Log.h"
#include "runtime/core/ValueWalk.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/ClassAlias.h"
#include "runtime/storage/StorageRoots.h"
#include "runtime/storage/StoreFormat.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "store";

std::map<std::string, std::shared_ptr<SharedStore>>& openStores() {
    static std::map<std::string, std::shared_ptr<SharedStore>> stores;
    return stores;
}

// Letters, digits, '-' and '_' stay; every other byte becomes %XX. Long names are shortened
// with a digest so they stay valid file names.
std::string encodeFileName(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    // An over-long result becomes 80 characters, "~" and the 32-digit digest, 113 in all. The
    // digest covers the full original text, so long names with the same start stay apart, and no
    // unshortened name can contain "~".
    if (out.size() > 120) out = out.substr(0, 80) + "~" + md5Hex(text);
    return out;
}

// Takes the first free number from 1 to 999, so files set aside earlier are not overwritten. A
// failed rename ends the search.
void keepAside(const fs::path& file, const std::string& why) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) break;
        logError(kTag, "store file " + file.string() + " cannot be read (" + why + "); kept as " +
                           aside.filename().string() + ", the store starts empty");
        return;
    }
    logError(kTag, "store file " + file.string() + " cannot be read (" + why +
                       ") nor kept aside; the store starts empty");
}

// Asks about the nearest existing parent, since the store's folder may not be made before the
// first write. A failed query returns the largest number, so flush() goes on and the write itself
// decides.
std::uint64_t freeSpace(const fs::path& folder) {
    struct statvfs s {};
    fs::path probe = folder;
    std::error_code ec;
    while (!probe.empty() && !fs::exists(probe, ec)) probe = probe.parent_path();
    if (::statvfs(probe.empty() ? "." : probe.c_str(), &s) != 0) return UINT64_MAX;
    return static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize;
}

// Each list and map is visited once, so bags that hold themselves or share lists end.
void detachIn(Value& value, const std::vector<std::shared_ptr<const ClassCodec>>& codecs, int depth,
              std::set<const void*>& seen) {
    const void* container = identityOf(value);
    if (depth > 256 || !container || !seen.insert(container).second) return;
    auto detachItem = [&](Value& item) {
        if (auto object = item.asObject()) {
            const Object& held = *object;
            for (const auto& codec : codecs) {
                if (typeid(held) != codec->type) continue;
                try {
                    item =
                        Value(std::make_shared<StoredRecord>(codec->alias, codec->write(*object)));
                } catch (const std::exception& e) {
                    logError(kTag, "record " + codec->alias + " lost at unload: " + e.what());
                    // Null replaces the object because it must not outlive its class's code; the
                    // rest of the bag is still converted.
                    item = Value::null();
                }
                break;
            }
        } else {
            detachIn(item, codecs, depth + 1, seen);
        }
    };
    if (auto* list = value.asList())
        for (auto& item : *list) detachItem(item);
    else if (auto* map = value.asMap())
        for (auto& [key, item] : *map) detachItem(item);
}

}  // namespace

std::string_view toString(FlushStatus status) {
    return status == FlushStatus::Flushed ? "flushed" : "failed";
}

SharedStore::SharedStore(Key, std::string name, std::optional<std::string> path, fs::path file)
    : name_(std::move(name)), path_(std::move(path)), file_(std::move(file)) {}

fs::path SharedStore::fileFor(std::string_view name, std::optional<std::string_view> path) {
    // The prefix keeps a path named "default" (folder "path-default") apart from no path at all.
    const std::string folder = path ? "path-" + encodeFileName(*path) : "default";
    return storageRoot() / "stores" / folder / (encodeFileName(name) + ".qvstore");
}

std::shared_ptr<SharedStore> SharedStore::getLocal(std::string_view name,
                                                   std::optional<std::string_view> path) {
    if (name.empty()) {
        logError(kTag, "a local store needs a name");
        return nullptr;
    }
    fs::path file = fileFor(name, path);
    auto& stores = openStores();
    if (auto it = stores.find(file.string()); it != stores.end()) {
        // An open store is not read again, so unflushed changes survive close() followed by
        // getLocal().
        it->second->closed_ = false;
        return it->second;
    }
    auto store = std::make_shared<SharedStore>(
        Key{}, std::string(name), path ? std::optional<std::string>(*path) : std::nullopt, file);
    store->load();
    stores.emplace(file.string(), store);
    return store;
}

void SharedStore::load() {
    std::string bytes, error;
    try {
        const ReadStatus status = readWholeFile(file_, bytes, &error);
        if (status == ReadStatus::Missing) return;
        if (status == ReadStatus::Read) {
            auto contents = decodeStore(bytes, error);
            if (!contents) {
                keepAside(file_, error);
                return;
            }
            data_ = contents->data;
            maybeUnresolved_ = true;
            return;
        }
    } catch (const std::exception& e) {  // no memory to decode it: the file may be fine
        error = e.what();
        data_ = Value::map();
    }
    // The text doubles as the flag that flush() and clear() test, so it must not stay empty even
    // when the reader gave no reason.
    readFailure_ = error.empty() ? "cannot read " + file_.string() : error;
    logError(kTag, "store " + name_ + " cannot be read (" + readFailure_ +
                       "); it starts empty, and is not saved this run so the file stays as it is");
}

Value SharedStore::data() {
    // The flag stays set while resolveRecords() returns more than zero, so a later call tries
    // again, for instance after another class has been registered.
    if (maybeUnresolved_) maybeUnresolved_ = resolveRecords(data_) > 0;
    return data_;
}

FlushStatus SharedStore::flush(std::uint64_t minDiskSpace) {
    if (!readFailure_.empty()) {
        logError(kTag, "store " + name_ + " not written: its file could not be read (" +
                           readFailure_ + ") and is kept as it is");
        return FlushStatus::Failed;
    }
    std::string bytes;
    try {
        // Encoding the whole bag before touching the disk means a value that cannot be written
        // leaves the old file alone.
        bytes = encodeStore({name_, path_, data_});
    } catch (const std::exception& e) {
        // A value without a stored form, or a record's class that failed to write itself:
        // keep the stored file as it was.
        logError(kTag, "store " + name_ + " not written: " + e.what());
        return FlushStatus::Failed;
    }
    // A 5000-byte store needs 5000 bytes free with minDiskSpace 0, and 8000 with minDiskSpace
    // 8000. This is checked before the unchanged test below, so even a flush with nothing new
    // fails when space is short.
    const std::uint64_t needed = std::max<std::uint64_t>(minDiskSpace, bytes.size());
    if (freeSpace(file_.parent_path()) < needed) {
        logError(kTag, "store " + name_ + " not written: less than " + std::to_string(needed) +
                           " bytes free");
        return FlushStatus::Failed;
    }
    std::error_code ec;
    // The size check makes a removed or truncated file get written again although the bag has not
    // changed.
    if (onDisk_ && *onDisk_ == bytes && fs::file_size(file_, ec) == bytes.size() && !ec)
        return FlushStatus::Flushed;
    std::string error;
    if (!writeFileAtomically(file_, bytes, &error)) {
        // The write can fail after the rename, when the file already holds the new bytes.
        // Forgetting the old ones forces the next flush to write and sync again.
        onDisk_.reset();
        logError(kTag, "store " + name_ + " not written: " + error);
        return FlushStatus::Failed;
    }
    onDisk_ = std::move(bytes);
    return FlushStatus::Flushed;
}

bool SharedStore::clear() {
    // The bag is emptied even when the file then cannot be removed and the result is false.
    if (auto* map = data_.asMap()) map->clear();
    maybeUnresolved_ = false;
    onDisk_.reset();
    if (!readFailure_.empty()) {
        logError(kTag, "store " + name_ + " cleared in memory only: its file could not be read");
        return false;
    }
    std::error_code ec;
    // Removing a file that does not exist sets no error, so clearing a store that was never
    // flushed succeeds.
    fs::remove(file_, ec);
    if (!ec) return true;
    logError(kTag, "store " + name_ + " could not be removed: " + ec.message());
    return false;
}

void SharedStore::close() {
    // Only a mark: data(), flush() and clear() do not test it.
    closed_ = true;
}

void SharedStore::resetForTests() {
    openStores().clear();
}

void SharedStore::detachRecords(const std::vector<std::shared_ptr<const ClassCodec>>& codecs) {
    for (auto& [file, store] : openStores()) {
        std::set<const void*> seen;
        detachIn(store->data_, codecs, 0, seen);
        // Lets the next data() rebuild these records if their alias has been registered again by
        // then.
        store->maybeUnresolved_ = true;
    }
}

}  // namespace runtime
