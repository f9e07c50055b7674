/*
 * Maps symbol names to sounds and keeps one library per module owner. An entry starts with either
 * a path or a finished sound; get loads a path the first time it is asked for and hands out the
 * same shared sound from then on. Names are first come, first served: adding under a taken name
 * changes nothing. The table of libraries is shared by the whole process and is emptied owner by
 * owner as owners are purged.
 */
#include "runtime/audio/SoundLibrary.h"

#include <algorithm>
#include <system_error>

#include "runtime/core/Log.h"

namespace runtime {
namespace {

bool staysInside(std::string_view fileName) {
    const std::filesystem::path p(fileName);
    // The root name is tested separately because a Windows path such as "C:a.wav" has one without
    // being absolute.
    if (fileName.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path parts: "a..b.wav" passes, while "x/../a.wav" is refused even though it
    // would end up inside.
    return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

std::map<OwnerId, std::shared_ptr<SoundLibrary>>& libraries() {
    static std::map<OwnerId, std::shared_ptr<SoundLibrary>> all;
    // A static initialiser runs once, so the purger is registered once, together with the first
    // use of the table.
    static const int purger = addOwnerPurger([](OwnerId owner) { all.erase(owner); });
    (void)purger;
    return all;
}

}  // namespace

SoundLibrary::SoundLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool SoundLibrary::addFile(std::string_view name, std::string_view fileName) {
    if (!staysInside(fileName)) {
        logError("sound", "refused sound file outside its folder: " + std::string(fileName));
        return false;
    }
    if (has(name)) return false;
    entries_.emplace(std::string(name), Entry{folder_ / std::string(fileName), nullptr});
    return true;
}

bool SoundLibrary::addSound(std::string_view name, std::shared_ptr<Sound> sound) {
    if (!sound || has(name)) return false;
    // The path stays empty; get never reads it because the sound is already set.
    entries_.emplace(std::string(name), Entry{{}, std::move(sound)});
    return true;
}

void SoundLibrary::addFolder() {
    std::error_code ec;
    // If the folder can't be opened, ec is set and the loop has nothing to visit; the error is
    // logged after it.
    for (const auto& item : std::filesystem::directory_iterator(folder_, ec)) {
        const auto ext = item.path().extension().string();
        // The comparison is case-sensitive, so "A.WAV" is skipped.
        if (!item.is_regular_file() || (ext != ".wav" && ext != ".ogg")) continue;
        // "click.wav" and "click.ogg" share the name "click"; whichever the listing gives first is
        // kept, and that order is unspecified.
        addFile(item.path().stem().string(), item.path().filename().string());
    }
    if (ec) logError("sound", "cannot list sound folder " + folder_.string() + ": " + ec.message());
}

bool SoundLibrary::has(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

std::shared_ptr<Sound> SoundLibrary::get(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // emplace reports an insertion only for a name not seen before, which limits the log to
        // one line per name.
        if (reported_.emplace(std::string(name), true).second) {
            logError("sound", "no sound named \"" + std::string(name) + "\" in the library");
        }
        return nullptr;
    }
    // fromFile never gives null, so a file that can't be read is tried once and then stays silent.
    if (!it->second.sound) it->second.sound = Sound::fromFile(it->second.file);
    return it->second.sound;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : entries_) out.push_back(name);
    return out;
}

void SoundLibrary::registerLibrary(OwnerId owner, std::shared_ptr<SoundLibrary> library) {
    libraries()[owner] = std::move(library);
}

void SoundLibrary::unregisterLibrary(OwnerId owner) {
    libraries().erase(owner);
}

std::shared_ptr<SoundLibrary> SoundLibrary::forOwner(OwnerId owner) {
    auto& all = libraries();
    auto it = all.find(owner);
    return it == all.end() ? nullptr : it->second;
}

std::shared_ptr<SoundLibrary> SoundLibrary::current() {
    if (auto lib = forOwner(currentOwner())) return lib;
    return forOwner(kHostOwner);
}

}  // namespace runtime
