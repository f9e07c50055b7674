/*
 * Downloads one file whole into memory, checks it and stores it with its sidecar. A start creates
 * a fresh request whose reports lead either to the arrival step or to a failure, and both of these
 * end in the same finishing step. The owner follows the outcome by polling the progress,
 * downloading and complete values, since nothing is called back.
 */
#include "engagement/DailyLevelFileLoader.h"

#include <strings.h>

#include "runtime/core/Hash.h"
#include "runtime/core/Log.h"
#include "runtime/net/WebLoader.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/time/Loop.h"

namespace engagement {

namespace {
constexpr const char* kTag = "DailyLevelFileLoader";
}

DailyLevelFileLoader::DailyLevelFileLoader(std::string n, std::string m, std::int64_t s)
    : name(std::move(n)), md5(std::move(m)), size(s) {}

DailyLevelFileLoader::~DailyLevelFileLoader() = default;

void DailyLevelFileLoader::startDownload(std::string remotePath, std::filesystem::path localFile) {
    if (downloading_) return;
    remotePath_ = std::move(remotePath);
    localFile_ = std::move(localFile);
    downloading_ = true;
    complete_ = false;
    progress_ = 0;
    request_ = std::make_unique<runtime::WebLoader>();
    request_->onProgress = [this](std::uint64_t loaded, std::uint64_t total) {
        onProgress(loaded, total);
    };
    request_->onComplete = [this](const runtime::WebResponse& r) { onArrived(r.body); };
    request_->onIoError = [this](const std::string& message, const runtime::WebResponse&) {
        fail("cannot load " + name + ": " + message);
    };
    runtime::WebRequest request(remotePath_);
    request.dataFormat = runtime::DataFormat::Binary;
    request.maxReplyBytes = kMaxFileBytes;
    request.timeoutMs = 0;  // a large file on a slow line takes its time; skip ends it
    request_->load(std::move(request));
}

void DailyLevelFileLoader::cancel() {
    if (request_) request_->cancel();
    // A cancelled load is no longer downloading but keeps complete_ as it was, so false means
    // skipped or failed alike.
    downloading_ = false;
    // Released on a later turn: cancel may run inside one of the request's own reports.
    if (request_)
        runtime::Loop::current().callLater(0, [r = std::shared_ptr(std::move(request_))] {});
}

void DailyLevelFileLoader::onProgress(std::uint64_t loaded, std::uint64_t total) {
    // Without a total from the server the manifest's size stands in: 50 bytes loaded of a size of
    // 200 give 0.25. With neither known, progress stays at 0 until the end.
    if (total == 0) {
        if (size > 0) progress_ = std::min(1.0, static_cast<double>(loaded) / size);
    } else {
        progress_ = std::min(1.0, static_cast<double>(loaded) / static_cast<double>(total));
    }
}

void DailyLevelFileLoader::onArrived(const std::string& bytes) {
    const std::string digest = runtime::md5Hex(bytes);
    // Equal lengths are required first, so the bounded comparison covers the whole digest and not
    // just a prefix.
    if (digest.size() != md5.size() || strncasecmp(digest.c_str(), md5.c_str(), md5.size()) != 0) {
        fail("the MD5 of " + name + " does not match the manifest: not kept");
        return;
    }
    std::string error;
    if (!runtime::writeFileAtomically(localFile_, bytes, &error)) {
        fail("cannot write " + name + ": " + error);
        return;
    }
    std::filesystem::path sidecar = localFile_;
    sidecar += ".md5";
    // Stores the manifest's own spelling, not the computed digest, because the updater compares
    // sidecars letter for letter.
    if (!runtime::writeFileAtomically(sidecar, md5, &error)) {
        fail("cannot write the sidecar of " + name + ": " + error);
        return;
    }
    finish(true);
}

void DailyLevelFileLoader::fail(const std::string& why) {
    runtime::logError(kTag, why);
    finish(false);
}

void DailyLevelFileLoader::finish(bool written) {
    // A failed file counts as fully progressed too, so it cannot hold back the average shown on
    // the bar.
    progress_ = 1;
    downloading_ = false;
    complete_ = written;
    cancel();
}

}  // namespace engagement
