#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a temporary file in
// the same folder (".tmp-<pid>-<n>", whatever the target's name), which is synced and then renamed
// over the target (the folder is synced too). A crash or a full disk leaves either the old file or
// the new one. Reads and writes report every failure as a result; no exception leaves them.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace runtime {

enum class WriteStage { Open, Write, Sync, Rename, SyncFolder };

// Writes `bytes` to `target`, creating missing folders. On failure before the rename the old
// file is untouched and no temporary file is left behind; a failed sync of the folder after
// the rename fails too, since the new file may not survive a crash. `error` says why.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                       std::string* error = nullptr);

// Test hook: called before each stage; returning true makes that stage fail as a full disk
// (or, for the syncs, a failing device) would. An empty hook removes it. Returns the previous.
using WriteFailureHook = std::function<bool(WriteStage)>;
WriteFailureHook setWriteFailureHook(WriteFailureHook hook);

enum class ReadStatus {
    Read,     // `out` holds the whole file
    Missing,  // there is no such file
    Failed,   // the file (or its folder) is there but could not be read whole
};

// Reads a whole file. On Failed, `error` says why; `out` is left empty unless Read.
[[nodiscard]] ReadStatus readWholeFile(const std::filesystem::path& file, std::string& out,
                                       std::string* error = nullptr);

enum class ReadStage { Open, Read };
// Test hook: called before each system call of a read; a non-zero result is taken as that
// call's errno (EMFILE at Open, EIO or ENOMEM at Read...). Returns the previous hook.
using ReadFailureHook = std::function<int(ReadStage)>;
ReadFailureHook setReadFailureHook(ReadFailureHook hook);

}  // namespace runtime
