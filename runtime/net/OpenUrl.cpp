#include "runtime/net/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "runtime/core/Log.h"
#include "runtime/net/NetWorkers.h"

extern char** environ;

namespace runtime {

namespace {

struct State {
    std::mutex mutex;
    bool record = std::getenv("QV_TEST") != nullptr;
    std::vector<std::string> urls;
};

State& state() {
    static State s;
    return s;
}

// Schemes that would open or run something on this machine rather than follow a link.
bool localScheme(std::string scheme) {
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "file" || scheme == "javascript" || scheme == "data" || scheme == "vbscript";
}

const char* problem(std::string_view url) {
    if (url.empty()) return "empty link";
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "control character";
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])))
        return "no scheme";
    for (char c : url.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return "no scheme";
    if (localScheme(std::string(url.substr(0, colon)))) return "local scheme";
    return nullptr;
}

}  // namespace

bool openUrl(std::string_view url) {
    if (const char* why = problem(url)) {
        logWarning("openUrl", std::string("refused link (") + why + ")");
        return false;
    }
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.record) {
            s.urls.emplace_back(url);
            return true;
        }
    }
    std::string program = "xdg-open", link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        logError("openUrl", "cannot start xdg-open");
        return false;
    }
    net::runOnWorker([pid] { ::waitpid(pid, nullptr, 0); });  // reap it off the loop
    return true;
}

void setOpenUrlRecording(bool record) {
    std::lock_guard lock(state().mutex);
    state().record = record;
}

std::vector<std::string> recordedUrls() {
    std::lock_guard lock(state().mutex);
    return state().urls;
}

void clearRecordedUrls() {
    std::lock_guard lock(state().mutex);
    state().urls.clear();
}

}  // namespace runtime
