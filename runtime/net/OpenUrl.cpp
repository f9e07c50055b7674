/*
 * Vets a link and hands it to xdg-open, or just stores it while recording is on. openUrl refuses
 * what problem names a reason for, then consults the mutex-guarded State, and starts a process
 * only when not recording. The child is waited for on a network worker, so the caller does not
 * block on it.
 */
#include "runtime/net/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "runtime/core/Log.h"
#include "runtime/net/NetWorkers.h"

extern char** environ;

namespace runtime {

namespace {

struct State {
    std::mutex mutex;
    bool record = false;
    std::vector<std::string> urls;
};

State& state() {
    static State s;
    return s;
}

// Schemes that would open or run something on this machine rather than follow a link.
bool localScheme(std::string_view scheme) {
    return scheme == "file" || scheme == "javascript" || scheme == "data" || scheme == "vbscript";
}

const char* problem(std::string_view url) {
    if (url.empty()) return "empty link";
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "control character";
    // The scheme comes back in lower case, so "FILE:" is caught as well. A link that starts with
    // "-" has no scheme and so cannot reach xdg-open as an option.
    const std::string scheme = urlScheme(url);
    if (scheme.empty()) return "no scheme";
    if (localScheme(scheme)) return "local scheme";
    return nullptr;
}

}  // namespace

std::string urlScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])))
        return {};
    std::string scheme;
    for (const char c : url.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        // A character not allowed in a scheme means the colon belongs to something else, as in
        // "a/b:c".
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(u));
    }
    return scheme;
}

bool openUrl(std::string_view url) {
    if (const char* why = problem(url)) {
        logWarning("openUrl", std::string("refused link (") + why + ")");
        return false;
    }
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        // Comes after the checks, so refused links are not recorded and still return false.
        if (s.record) {
            s.urls.emplace_back(url);
            return true;
        }
    }
    // argv needs writable, NUL-terminated text, which a string_view does not provide, hence the
    // copies.
    std::string program = "xdg-open", link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        logError("openUrl", "cannot start xdg-open");
        return false;
    }
    // An unreaped child would stay a zombie. The wait occupies one worker until xdg-open exits.
    net::runOnWorker([pid] { ::waitpid(pid, nullptr, 0); });  // reap it off the loop
    return true;
}

// Switching the mode keeps the links recorded so far; clearRecordedUrls() removes them.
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
