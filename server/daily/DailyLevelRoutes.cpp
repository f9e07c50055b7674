/*
 * Serves the daily-level files and their manifest from the storage through a single prefix route.
 * The path below the prefix is split into a game and a name, both are checked, and an empty name
 * selects the manifest. Bad names and absent files get the same 404, so a reply does not tell
 * which it was.
 */
#include "server/daily/DailyLevelRoutes.h"

#include <cctype>

#include "server/http/Replies.h"
#include "server/text/TextChecks.h"

namespace server {

namespace {

using L = DailyLevelLimits;
constexpr std::string_view kPrefix = "/daily_level/";

Reply notFound() {
    return Reply::text("not found", 404);
}

Reply serve(const ServerRequest& request, Storage& storage) {
    // The route matches by prefix, so the path is at least that long and substr cannot throw.
    const std::string_view rest = std::string_view(request.path).substr(kPrefix.size());
    // Only the first slash divides, so a name may have folders: "mygame/pack/1.xml" is game
    // "mygame" and name "pack/1.xml". "mygame" without a slash is not found.
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return notFound();
    const std::string game(rest.substr(0, slash));
    const std::string name(rest.substr(slash + 1));
    if (!isDailyGameName(game)) return notFound();
    if (name.empty()) {
        Reply reply{200, "application/xml; charset=utf-8", dailyManifest(storage.dailyFiles(game))};
        return reply;
    }
    if (!isDailyFileName(name)) return notFound();
    auto bytes = storage.dailyFileBytes(game, name);
    if (!bytes) return notFound();
    return {200, "application/octet-stream", std::move(*bytes)};
}

}  // namespace

bool isDailyGameName(std::string_view game) {
    if (game.empty() || game.size() > L::kGameBytes) return false;
    for (const char c : game)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool isDailyFileName(std::string_view name) {
    if (name.empty() || name.size() > L::kNameBytes || !isCleanText(name)) return false;
    if (name.starts_with('/') || name.starts_with('\\') || name.ends_with(".md5")) return false;
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and so as
    // control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    // Walks the parts between separators, counting the backslash as one too. "a/../b" fails at its
    // second part, "a//b" and "a/" at an empty one, while "a..b" passes as an ordinary name.
    std::size_t start = 0;
    while (true) {
        const auto end = name.find_first_of("/\\", start);
        const auto part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// Keeps the order of the entries; with none, the root element is still written, so the result
// stays well-formed XML.
std::string dailyManifest(const std::vector<DailyFileEntry>& files) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<daily_levels>\n";
    for (const auto& f : files)
        xml += "  <file name=\"" + xmlAttribute(f.name) + "\" md5=\"" + f.md5 + "\" size=\"" +
               std::to_string(f.size) + "\"/>\n";
    return xml + "</daily_levels>\n";
}

void addDailyLevelRoutes(RoutesTable& table, Storage& storage) {
    Route route{Method::Get,
                std::string(kPrefix),
                0,
                [&storage](const ServerRequest& r) { return serve(r, storage); },
                {}};
    // Makes this one entry take everything below the path instead of the path alone.
    route.prefix = true;
    table.add(std::move(route));
}

}  // namespace server
