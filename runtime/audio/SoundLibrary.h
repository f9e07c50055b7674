#pragma once
// A module's sounds by library symbol name. Files are read on first use, from the library's
// folder only: a file name that is absolute or climbs out of the folder is refused.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/Sound.h"
#include "runtime/core/Owner.h"

namespace runtime {

class SoundLibrary {
  public:
    explicit SoundLibrary(std::filesystem::path folder = {});

    // False (logged) when the file name would leave the folder or the name is taken.
    bool addFile(std::string_view name, std::string_view fileName);
    bool addSound(std::string_view name, std::shared_ptr<Sound> sound);
    // Every *.wav and *.ogg file of the folder, by its name without the extension.
    void addFolder();

    bool has(std::string_view name) const;
    // Null, logged once per name, when there is no such sound.
    std::shared_ptr<Sound> get(std::string_view name);
    std::vector<std::string> names() const;
    const std::filesystem::path& folder() const { return folder_; }

    // Libraries by module owner; lookups fall back to the host's. Purging an owner drops its.
    static void registerLibrary(OwnerId owner, std::shared_ptr<SoundLibrary> library);
    static void unregisterLibrary(OwnerId owner);
    static std::shared_ptr<SoundLibrary> forOwner(OwnerId owner);  // null when none
    static std::shared_ptr<SoundLibrary> current();  // currentOwner()'s, else the host's

  private:
    struct Entry {
        std::filesystem::path file;
        std::shared_ptr<Sound> sound;
    };
    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, bool, std::less<>> reported_;
};

}  // namespace runtime
