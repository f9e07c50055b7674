#pragma once
// Named local stores: a data bag (a map of Values) kept on the device between runs. A store is
// named by a text and an optional path; within a run the same (name, path) gives the same
// object. The bag is written only by flush(), atomically (see AtomicFile.h), in the format of
// StoreFormat.h, under storageRoot()/"stores". Names and paths are encoded into file names and
// never used as paths. A store file that was read whole but is corrupt or foreign is logged,
// renamed aside ("<file>.corrupt-<n>") and the store reads as empty. A file that cannot be
// read (no descriptors, no memory, a device error) is left where it is: the store reads as
// empty for the rest of the run and refuses to flush or clear, so the file is never replaced.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Value.h"

namespace runtime {

struct ClassCodec;

enum class FlushStatus { Flushed, Failed };
// "flushed" or "failed".
std::string_view toString(FlushStatus status);

class SharedStore {
    struct Key {};

  public:
    // The run's store for this name and path, read from the device on first use; null (logged)
    // for an empty name.
    static std::shared_ptr<SharedStore> getLocal(std::string_view name,
                                                 std::optional<std::string_view> path = {});

    SharedStore(Key, std::string name, std::optional<std::string> path, std::filesystem::path file);

    const std::string& name() const { return name_; }
    const std::optional<std::string>& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }

    // The live bag; writes to it reach the device at the next flush.
    Value data();
    // Writes the bag. Fails (logged), leaving the stored file as it was, when the bag has no
    // stored form (see StoreFormat.h), when the write fails, when less than minDiskSpace
    // bytes (at least the store's size) are free, or when the file could not be read.
    [[nodiscard]] FlushStatus flush(std::uint64_t minDiskSpace = 0);
    // Empties the bag and removes the stored file. False (logged) when the file stays, as a
    // file that could not be read does.
    [[nodiscard]] bool clear();
    // Why the stored file could not be read this run; empty when it was read or missing.
    const std::string& readFailure() const { return readFailure_; }
    // Ends this use of the store; unflushed changes stay in memory only. The object remains
    // the run's store for its name and reads again on the next getLocal.
    void close();
    bool isClosed() const { return closed_; }

    // The file a (name, path) is kept in.
    static std::filesystem::path fileFor(std::string_view name,
                                         std::optional<std::string_view> path);
    // Tests: forget every open store, as a new run would.
    static void resetForTests();
    // Turns objects of these classes in every open store back into StoredRecords.
    static void detachRecords(const std::vector<std::shared_ptr<const ClassCodec>>& codecs);

  private:
    void load();

    std::string name_;
    std::optional<std::string> path_;
    std::filesystem::path file_;
    Value data_ = Value::map();
    bool maybeUnresolved_ = false;
    bool closed_ = false;
    std::string readFailure_;
    // The bytes this run last wrote to file_ (or read from it): a flush of the same bytes to a
    // file still there skips the write and its syncs.
    std::optional<std::string> onDisk_;
};

}  // namespace runtime
