/*
 * Answers each extension call with true and turns some of them into status events, putting an
 * advert on the current stage for "show". The script, the call log and the variables of each zone
 * sit in one process-wide record, so the free functions reach them without a backend in hand, and
 * all backends made by the registry share them.
 */
#include "ads/desktop/DesktopMediaBrix.h"

#include <map>
#include <memory>
#include <utility>

#include "ads/desktop/TestAdvert.h"
#include "runtime/display/Stage.h"
#include "runtime/extensions/ExtensionBackend.h"
#include "runtime/extensions/ExtensionRegistry.h"

namespace ads::desktop {

namespace {

struct State {
    MediaBrixScript script;
    std::vector<std::string> calls;
    std::map<std::string, runtime::ValueMap> vars;
};

State& state() {
    // Built on first use and kept until the process ends, so state carries over between backends
    // until a new script replaces it.
    static State s;
    return s;
}

// A missing argument reads as an empty string, so a "load" without arguments is kept under the
// zone "".
std::string textArg(const runtime::ValueList& args, std::size_t i) {
    return i < args.size() ? args[i].toString() : std::string();
}

class DesktopMediaBrix : public runtime::ExtensionBackend,
                         public std::enable_shared_from_this<DesktopMediaBrix> {
  public:
    runtime::Value call(std::string_view function, const runtime::ValueList& args) override {
        auto& s = state();
        const std::string zone = textArg(args, 0);
        const bool zoned = function == "load" || function == "show";
        // Logged before any status goes out. A load of "z1" is logged as "load z1", while
        // "initialize" stands alone even if it has arguments.
        s.calls.push_back(std::string(function) + (zoned ? " " + zone : ""));
        if (function == "initialize") emitStatus("onStarted", "status");
        if (function == "load") {
            const auto* vars = args.size() > 1 ? args[1].asMap() : nullptr;
            // A second argument that is absent or not a record stores an empty map, so a new load
            // never leaves the previous load's variables behind.
            s.vars[zone] = vars ? *vars : runtime::ValueMap{};
            emitStatus(s.script.unavailable ? "onAdUnavailable" : "onAdReady", zone);
        }
        if (function == "show") show(zone);
        return true;
    }

    void dispose() override {
        if (advert_) advert_->close();
    }

  private:
    void show(const std::string& zone) {
        const auto stage = runtime::Stage::current();
        // One advert at a time: a show without a stage, or while an advert is up, is logged and
        // still answers true but draws nothing.
        if (!stage || advert_) return;
        // The advert holds this callback and the backend holds the advert, so a strong pointer
        // here would keep both alive in a cycle.
        std::weak_ptr<DesktopMediaBrix> self = weak_from_this();
        advert_ = std::make_shared<TestAdvert>("mediabrix", stage->stageWidth(),
                                               stage->stageHeight(), [self, zone] {
                                                   if (const auto sdk = self.lock())
                                                       sdk->closed(zone);
                                               });
        stage->addChild(advert_);
    }

    void closed(const std::string& zone) {
        // The slot is emptied before the statuses go out, so a listener that asks for the next
        // show is not turned away by the advert just closed.
        advert_.reset();
        if (state().script.rewards) emitStatus("onAdRewardConfirmation", zone);
        emitStatus("onAdClosed", zone);
    }

    std::shared_ptr<TestAdvert> advert_;
};

}  // namespace

void installDesktopMediaBrix() {
    runtime::ExtensionRegistry::add(
        "com.adnetwork.mediabrix",
        [](std::string_view) -> std::shared_ptr<runtime::ExtensionBackend> {
            return std::make_shared<DesktopMediaBrix>();
        });
}

void setMediaBrixScript(MediaBrixScript script) {
    // A fresh record also drops the logged calls and stored variables, so tests set the script
    // before the calls they want to read back.
    state() = State{};
    state().script = script;
}

// This is the live log, not a snapshot: later calls add to it and a new script empties it.
const std::vector<std::string>& mediaBrixCalls() {
    return state().calls;
}

runtime::ValueMap mediaBrixVars(const std::string& zone) {
    const auto found = state().vars.find(zone);
    return found == state().vars.end() ? runtime::ValueMap{} : found->second;
}

}  // namespace ads::desktop
