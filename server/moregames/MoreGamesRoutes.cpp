/*
 * Builds a small HTML page of links to the games in a fixed table, with link addresses that depend
 * on the platform named in the path. moreGamesPage() strips the prefix, has the rest split and
 * checked, and renders the page from the first segment alone. addMoreGamesRoutes() registers this
 * as a prefix route whose handler turns a refused path into a 404.
 */
#include "server/moregames/MoreGamesRoutes.h"

#include <vector>

namespace server {

namespace {

constexpr std::string_view kPrefix = "/v/2/";
constexpr std::size_t kSegmentBytes = 128;

struct Game {
    const char* name;
    const char* package;
    const char* line;
};
constexpr Game kGames[] = {
    {"Velmora", "com.quillvane.velmora",
     "Follow the story through nineteen scenes of a lakeside town."},
    {"Tarrowind", "com.quillvane.tarrowind",
     "Search windswept rooms for pictures, shapes, words and anagrams."},
    {"Ossenby", "com.quillvane.ossenby", "Race the clock across fourteen scenes of the old port."},
};

// Admits only ASCII letters, digits, dot, underscore and hyphen, so a percent sign, a space or
// markup refuses the whole path.
bool plainSegment(std::string_view s) {
    if (s.empty() || s.size() > kSegmentBytes) return false;
    for (const char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return s != "." && s != "..";
}

// platform/app id[/developer]/ split at "/"; empty when the form is not kept.
std::vector<std::string_view> segments(std::string_view rest) {
    // The closing slash is required and dropped before the split, or the loop would end on an
    // empty part and refuse it. "nook/app1/" gives two parts, "nook/app1" none, and "nook//app1/"
    // none because of its empty middle part.
    if (!rest.ends_with('/')) return {};
    rest.remove_suffix(1);
    // The parts are views into the caller's path and must not outlive it.
    std::vector<std::string_view> out;
    while (true) {
        const auto slash = rest.find('/');
        // Without a further slash, find gives npos and substr takes all that is left: the last
        // part.
        const auto part = rest.substr(0, slash);
        if (!plainSegment(part)) return {};
        out.push_back(part);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (out.size() < 2 || out.size() > 3) return {};
    return out;
}

// The store's link of a package on that platform; the maker's site where there is no store.
std::string storeLink(std::string_view platform, const Game& g) {
    const std::string p = g.package;
    if (platform == "googleplay") return "https://play.google.com/store/apps/details?id=" + p;
    if (platform == "amazon") return "https://www.amazon.com/gp/mas/dl/android?p=" + p;
    if (platform == "nook") return "nookdetails://" + p;
    if (platform == "nabi") return "nabidetails://" + p;
    if (platform == "meep") return "meepstore://details?id=" + p;
    if (platform == "samsung") return "samsungapps://ProductDetail/" + p;
    // A platform not listed above, such as "other", ends here, and "Velmora" becomes "velmora" in
    // the address.
    std::string name = g.name;
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return "https://www.quillvane.example/games/" + name;
}

std::string page(std::string_view platform) {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>More games from Quillvane</title>\n"
        "<style>body{margin:0;font-family:Arial,sans-serif;background:#1d1434;color:#fff}"
        "h1{color:#f2c14e;text-align:center}ul{list-style:none;padding:0;max-width:640px;"
        "margin:auto}li{margin:12px;padding:12px;border:2px solid #f2c14e;border-radius:12px}"
        "a{color:#f2c14e;font-weight:bold}p.back{text-align:center}</style>\n"
        "</head><body>\n<h1>More games from Quillvane</h1>\n<ul>\n";
    // Table texts go into the HTML unescaped, so a new entry with "&" or "<" must be written as an
    // entity. The platform is only compared, never printed.
    for (const Game& g : kGames)
        html += "<li><a href=\"" + storeLink(platform, g) + "\">" + g.name + "</a>\n<p>" + g.line +
                "</p></li>\n";
    html +=
        "</ul>\n<p class=\"back\"><a href=\"WRAPPER://CLOSE/\">Back to the game</a></p>\n"
        "</body></html>\n";
    return html;
}

}  // namespace

std::optional<std::string> moreGamesPage(std::string_view path) {
    if (!path.starts_with(kPrefix)) return std::nullopt;
    const auto parts = segments(path.substr(kPrefix.size()));
    if (parts.empty()) return std::nullopt;
    return page(parts[0]);
}

void addMoreGamesRoutes(RoutesTable& table) {
    // The 0 allows no body, and the empty braces leave onOversize unset.
    Route route{Method::Get,
                std::string(kPrefix),
                0,
                [](const ServerRequest& r) {
                    const auto html = moreGamesPage(r.path);
                    if (!html) return Reply::text("not found\n", 404);
                    return Reply{200, "text/html; charset=utf-8", *html};
                },
                {}};
    // Without this flag only the bare "/v/2/" would match.
    route.prefix = true;
    table.add(std::move(route));
}

}  // namespace server
