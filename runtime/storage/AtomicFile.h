#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a temporary file in
// the same folder, which is synced and then renamed over the target (the folder is synced too).
// A crash or a full disk leaves either the old file or the new one.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace runtime {

enum class WriteStage { Open, Write, Sync, Rename };

// Writes `bytes` to `target`, creating missing folders. On failure the old file is untouched,
// no temporary file is left behind, and `error` (when given) says why.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr);

// Test hook: called before each stage; returning true makes that stage fail as a full disk
// would. An empty hook removes it. Returns the previous hook.
using WriteFailureHook = std::function<bool(WriteStage)>;
WriteFailureHook setWriteFailureHook(WriteFailureHook hook);

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::filesystem::path& file, std::string& out,
                   std::string* error = nullptr);

}  // namespace runtime
