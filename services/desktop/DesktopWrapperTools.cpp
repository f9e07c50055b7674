/*
 * Answers the wrapper-tools calls with what a Linux-style desktop offers: environment variables,
 * desktop entry files, the log and the browser. The folders to scan are fixed at construction,
 * while their contents and the locale are read anew on each call.
 */
#include "services/desktop/DesktopWrapperTools.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

#include "hostbase/settings/SettingText.h"
#include "runtime/core/Log.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/net/UrlEncoding.h"
#include "services/desktop/DesktopJuto.h"

namespace services::desktop {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one both come back as "", so callers test for emptiness alone.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The Name of the [Desktop Entry] group; empty when it has none.
std::string entryName(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with('[')) {
            // Each group header switches the flag, so a Name in a later group, such as an
            // action's, is not taken for the app's.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // Translated keys such as "Name[de]=" do not match, because the "=" must follow directly.
        // Five is the length of "Name=".
        if (inEntry && line.starts_with("Name=")) return line.substr(5);
    }
    return {};
}

}  // namespace

// The user's folder comes first, and installedPackages() relies on that order to let a user's
// entry replace the system's.
std::vector<fs::path> DesktopWrapperTools::standardApplicationFolders() {
    std::vector<fs::path> folders;
    const std::string home = environment("XDG_DATA_HOME");
    if (!home.empty())
        folders.push_back(fs::path(home) / "applications");
    else if (const std::string user = environment("HOME"); !user.empty())
        folders.push_back(fs::path(user) / ".local/share/applications");
    std::string dirs = environment("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    // Empty pieces, as in "/a::/b", are skipped; they would otherwise become the relative path
    // "applications".
    for (const auto& dir : hostbase::splitText(dirs, ':'))
        if (!dir.empty()) folders.push_back(fs::path(dir) / "applications");
    return folders;
}

std::string DesktopWrapperTools::installedPackages() const {
    std::map<std::string, std::string> apps;
    for (const auto& folder : folders_) {
        std::error_code ec;
        std::vector<fs::path> files;
        // The error code form keeps a missing or unreadable folder from throwing; the scan moves
        // on with what it has found.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".desktop") files.push_back(it->path());
        // try_emplace leaves an existing id alone, so the earlier folder's name stays. The id is
        // the file name less its last extension: "org.app.desktop" gives "org.app".
        for (const auto& file : files) apps.try_emplace(file.stem().string(), entryName(file));
    }
    std::string rows;
    // The map makes the rows come out sorted by id, and the newline goes between rows, not after
    // the last.
    for (const auto& [id, name] : apps) rows += (rows.empty() ? "" : "\n") + id + "\t" + name;
    return rows;
}

std::string DesktopWrapperTools::localeCountry() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string locale = environment(name);
        if (locale.empty()) continue;
        locale = locale.substr(0, locale.find_first_of(".@"));
        const auto underscore = locale.find('_');
        // The first variable that is not empty decides, even when it names no country: LC_ALL "C"
        // gives "" whatever LANG holds. "de_DE@euro" is cut to "de_DE" above, then gives "DE".
        return underscore == std::string::npos ? "" : locale.substr(underscore + 1);
    }
    return {};
}

runtime::Value DesktopWrapperTools::call(std::string_view function,
                                         const runtime::ValueList& args) {
    // Missing arguments read as empty text, so the branches below need no count checks.
    const auto text = [&](std::size_t i) { return i < args.size() ? args[i].toString() : ""; };
    if (function == "logDebug") {
        runtime::logDebug(text(0), text(1));
        return {};
    }
    if (function == "logError") {
        runtime::logError(text(0), text(1));
        return {};
    }
    if (function == "getInstalledPackages") return runtime::Value(installedPackages());
    if (function == "launchNabiStore") {
        // Encoding keeps characters such as "/" or "?" in the argument from changing the page's
        // path or query.
        if (!runtime::openUrl(kNabiStorePage + runtime::encodeUriComponent(text(0))))
            throw runtime::ExtensionError("the store page did not open");
        return {};
    }
    if (function == "getLocaleCountry") return runtime::Value(localeCountry());
    if (function == "makeToast") {
        runtime::logInfo("toast", text(0));
        return {};
    }
    notOnTheDesktop(function);
}

}  // namespace services::desktop
