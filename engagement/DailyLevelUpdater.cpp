/*
 * Runs one update pass, from the manifest request through parallel file downloads to a single
 * completion call. The constructor shows the screen and requests the manifest; reading it fills
 * loading_ with one loader for each stale file, and a frame listener then polls them until none is
 * downloading. Each ending first cleans up, which stops requests and removes the screen, and then
 * completes. Transfers and listeners hold a plain pointer to their owner, so the clean-up must
 * come before destruction.
 */
#include "engagement/DailyLevelUpdater.h"

#include <exception>

#include "engagement/DailyLevelUpdaterUI.h"
#include "hostbase/FileStorage.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/core/Xml.h"
#include "runtime/display/Stage.h"
#include "runtime/net/WebLoader.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/time/Loop.h"
#include "services/ServiceAddresses.h"

namespace engagement {

namespace {

constexpr const char* kTag = "DailyLevelUpdater";

void trace(const std::string& line) {
    runtime::trace("[DailyUpdater] " + line);
}

// A missing or unreadable sidecar gives an empty text. Entries with an empty md5 are skipped
// before the comparison, so such a file counts as stale.
std::string sidecarText(const std::filesystem::path& file) {
    std::filesystem::path sidecar = file;
    sidecar += ".md5";
    std::string text;
    if (runtime::readWholeFile(sidecar, text) != runtime::ReadStatus::Read) return {};
    return text;
}

}  // namespace

DailyLevelUpdater::DailyLevelUpdater(runtime::Stage& stage, std::string gameName,
                                     std::function<void()> onComplete)
    : onComplete_(std::move(onComplete)),
      stage_(&stage),
      gameName_(std::move(gameName)),
      address_(services::joinUrl(services::dailyLevelBaseUrl(), gameName_ + "/")),
      manifestRequest_(std::make_unique<runtime::WebLoader>()),
      screen_(std::make_shared<DailyLevelUpdaterUI>()) {
    // Listener and request handlers are in place before load is called, so no early report or tap
    // is missed.
    skipListener_ =
        screen_->addEventListener(DailyLevelUpdaterUI::EVENT_SKIP, [this](runtime::Event&) {
            cleanUp();
            complete();
        });
    screen_->fitTo(stage.stageWidth(), stage.stageHeight());
    stage.addChild(screen_);
    manifestRequest_->onComplete = [this](const runtime::WebResponse& r) { onManifest(r.text()); };
    manifestRequest_->onIoError = [this](const std::string& message, const runtime::WebResponse&) {
        runtime::logError(kTag, "the daily-level manifest cannot be loaded: " + message);
        manifestError();
    };
    manifestRequest_->load(runtime::WebRequest(address_));
}

// Destroying the updater before it has finished stops the work without calling back.
DailyLevelUpdater::~DailyLevelUpdater() {
    cleanUp();
}

// A throw partway through the entries may leave some loaders already started; the error path
// cancels them along with everything else.
void DailyLevelUpdater::onManifest(const std::string& text) {
    try {
        readManifest(text);
    } catch (const std::exception& e) {
        runtime::trace(std::string("[DailyUpdater] ") + e.what());
        manifestError();
    }
}

void DailyLevelUpdater::readManifest(const std::string& text) {
    std::string error;
    const auto doc = runtime::parseXml(text, kTag, &error);
    if (!doc) throw std::runtime_error("the manifest is not XML: " + error);
    const pugi::xml_node root = doc->document_element();
    if (!root) throw std::runtime_error("the manifest has no root element");
    for (const auto& entry : runtime::childrenNamed(root, "file")) {
        const std::string name = runtime::attributeText(entry, "name").value_or("");
        const std::string md5 = runtime::attributeText(entry, "md5").value_or("");
        if (md5.empty()) {
            runtime::logError(kTag, "skipping the entry " + name + ": no md5");
            continue;
        }
        if (name.ends_with(".md5")) {
            runtime::logError(kTag, "skipping the entry " + name + ": a sidecar's name");
            continue;
        }
        const auto local = hostbase::FileStorage::storagePath(name);  // logs a refusal
        if (!local || name.empty()) {
            runtime::logError(kTag, "skipping the entry \"" + name + "\": not a storage name");
            continue;
        }
        // An exact, case-sensitive comparison: a manifest that only changes the letter case of its
        // md5 causes a new download.
        if (sidecarText(*local) == md5) continue;
        const double size = runtime::attributeNumber(entry, "size");
        // The upper bound keeps the cast within the range of a 64-bit integer, and a NaN fails
        // both tests. A size of 0 means unknown to the loader.
        auto loader = std::make_unique<DailyLevelFileLoader>(
            name, md5, size > 0 && size < 9e15 ? static_cast<std::int64_t>(size) : 0);
        loader->startDownload(address_ + name, *local);
        // The loader's request captures its address. The vector holds pointers, so growing it does
        // not move the loaders themselves.
        loading_.push_back(std::move(loader));
    }
    if (loading_.empty()) {
        trace("No updates");
        cleanUp();
        complete();
        return;
    }
    trace("Need to update " + std::to_string(loading_.size()) + " files");
    // Polling by frame keeps the loaders' own reports away from the clean-up, which destroys them.
    frameListener_ = screen_->addEventListener(runtime::Event::ENTER_FRAME,
                                               [this](runtime::Event&) { refresh(); });
    refresh();
}

void DailyLevelUpdater::refresh() {
    // The empty check also protects the division below. With three loaders at 1, 0.5 and 0 the bar
    // shows 0.5.
    if (finished_ || loading_.empty()) return;
    double sum = 0;
    bool downloading = false;
    for (const auto& loader : loading_) {
        sum += loader->progress();
        downloading = downloading || loader->downloading();
    }
    screen_->setProgress(sum / static_cast<double>(loading_.size()));
    if (downloading) return;
    trace("Load complete");
    // The screen and loaders are gone before the callback runs, so the callback finds the stage
    // free of them.
    cleanUp();
    complete();
}

void DailyLevelUpdater::manifestError() {
    trace("XML Load error");
    cleanUp();
    complete();
}

// May run more than once: the moved-from pointers are null and the list is empty the second time,
// so the destructor can call it after a normal ending.
void DailyLevelUpdater::cleanUp() {
    if (manifestRequest_) {
        manifestRequest_->cancel();
        // Released on a later turn: the clean-up may run inside one of its reports.
        runtime::Loop::current().callLater(
            0, [r = std::shared_ptr<runtime::WebLoader>(std::move(manifestRequest_))] {});
    }
    for (const auto& loader : loading_) loader->cancel();
    loading_.clear();
    if (screen_) {
        // An id of 0 stands for a listener that was not added; the frame listener exists only once
        // downloads have begun.
        if (skipListener_) (void)screen_->removeEventListener(skipListener_);
        if (frameListener_) (void)screen_->removeEventListener(frameListener_);
        skipListener_ = frameListener_ = 0;
        screen_->destroy();
        // Kept alive until a later turn: the clean-up may run inside the screen's own event.
        runtime::Loop::current().callLater(0, [s = std::move(screen_)] {});
    }
    stage_ = nullptr;
}

void DailyLevelUpdater::complete() {
    if (finished_) return;
    // Set before the call, so an ending reached from within the callback returns at once.
    finished_ = true;
    // Moved into a local so that the function object stays alive even if the callback destroys
    // this updater; no member is touched after the call.
    auto callback = std::move(onComplete_);
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        runtime::logWarning(kTag, std::string("the completion failed: ") + e.what());
    } catch (...) {
        runtime::logWarning(kTag, "the completion failed");
    }
}

}  // namespace engagement
