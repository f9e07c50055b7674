#pragma once
// Daily-level content below "/daily_level/": "GAME/" answers the game's manifest (XML, one
// <file name md5 size/> a file, in the order the files were first added), "GAME/NAME" the
// file's bytes. Files are added by the operator (qvserver add-daily-file) and kept in the
// database.
#include <cstddef>
#include <string_view>

#include "server/http/Routes.h"
#include "server/storage/Storage.h"

namespace server {

struct DailyLevelLimits {
    static constexpr std::size_t kGameBytes = 64;
    static constexpr std::size_t kNameBytes = 512;
    static constexpr std::size_t kFileBytes = std::size_t(32) << 20;
};

// A game name: letters, digits, "_" and "-".
bool isDailyGameName(std::string_view game);
// A relative name that stays below its folder: no absolute path, no ".." part, no control
// character, not ending ".md5" (those are the devices' sidecars).
bool isDailyFileName(std::string_view name);

// The manifest's XML for these entries.
std::string dailyManifest(const std::vector<DailyFileEntry>& files);

// The storage must outlive the table.
void addDailyLevelRoutes(RoutesTable& table, Storage& storage);

}  // namespace server
