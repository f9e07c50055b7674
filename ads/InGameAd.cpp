/*
 * Fetches a feed of house adverts, turns it into a rotator and places that on the stage inside a
 * banner sprite. loadAndShowAd prepares the banner and starts a server or packaged load; both
 * report to feedArrived or feedFailed, which either build the rotator or fall back to the packaged
 * feed. visible_ records what the host last asked for, so a feed arriving after hideAd does not
 * bring the banner up. disposed_ ends everything: once shutdownAd has set it, late replies and
 * further calls return early.
 */
#include "ads/InGameAd.h"

#include <cmath>

#include "hostbase/context/AppContext.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Log.h"
#include "runtime/core/Xml.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/net/UrlEncoding.h"
#include "runtime/net/WebLoader.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/time/Loop.h"
#include "services/QVGameDataAPI.h"

namespace ads {

using hostbase::textDebug;

// The stage is held by a plain pointer and not owned, so it must outlive this object or its
// shutdownAd.
InGameAd::InGameAd(runtime::Stage& stage, std::shared_ptr<hostbase::AppContext> ctx,
                   std::string gameId)
    : stage_(&stage), ctx_(std::move(ctx)), gameId_(std::move(gameId)) {}

InGameAd::~InGameAd() {
    if (banner_ && banner_->parent()) banner_->parent()->removeChild(banner_.get());
}

void InGameAd::write(const std::string& message, int level) {
    if (log)
        log(message, level);
    else
        runtime::logInfo("InGameAd", message);
}

void InGameAd::loadAndShowAd(int x, int y) {
    if (disposed_ || !stage_) return;
    double sx = 1, sy = 1;
    if (hostbase::ALSettings::is("stg", "noScaleForced")) {
        const bool landscape = hostbase::QVGameWrapperStatics::ORIENTATION == "landscape";
        // Each axis scales on its own against a 1024 x 600 layout, turned round for portrait. A
        // landscape stage of 2048 x 600 gives sx 2 and sy 1, so x = 100 lands at 200 while y stays
        // as given.
        sx = stage_->stageWidth() / (landscape ? 1024.0 : 600.0);
        sy = stage_->stageHeight() / (landscape ? 600.0 : 1024.0);
    }
    if (banner_ && banner_->parent()) banner_->parent()->removeChild(banner_.get());
    banner_ = std::make_shared<runtime::Sprite>();
    banner_->setName("inGameAd");
    banner_->setPosition(x * sx, y * sy);
    banner_->setScaleX(sx);
    banner_->setScaleY(sy);
    if (ctx_ && !ctx_->useMoreGames) {
        textDebug("loading:" + ctx_->localAdURL);
        write("loading:" + ctx_->localAdURL);
        loadLocalFeed();
    } else {
        loadServerFeed();
    }
    // The banner is not on the stage yet; this flag makes feedArrived call showAd once there are
    // adverts.
    visible_ = true;
}

void InGameAd::loadServerFeed() {
    // The text is appended with "&", so inGameAdURL must already hold the start of a query.
    // Encoding keeps the id one value: "a&b" is sent as "a%26b".
    const std::string url =
        (ctx_ ? ctx_->inGameAdURL : std::string()) + "&g=" + runtime::encodeQueryComponent(gameId_);
    textDebug("Loading Ad InGameAd: " + url);
    request_ = std::make_unique<runtime::WebLoader>();
    request_->onComplete = [this](const runtime::WebResponse& reply) {
        feedArrived(reply.body, false);
    };
    request_->onIoError = [this](const std::string& message, const runtime::WebResponse&) {
        feedFailed(message);
    };
    request_->load(runtime::WebRequest(url));
}

void InGameAd::loadLocalFeed() {
    // Read on a later turn, as a load of the package's file.
    const std::string name = ctx_ ? ctx_->localAdURL : std::string();
    // The posted task may outlive this object. alive_ dies with it, so the expired check must come
    // before any use of this.
    std::weak_ptr<bool> alive = alive_;
    runtime::Loop::current().post([this, alive, name] {
        if (alive.expired()) return;
        const auto text =
            runtime::PackageFiles::exists(name) ? runtime::PackageFiles::read(name) : std::nullopt;
        if (!text) return feedFailed("no packaged feed " + name);
        feedArrived(*text, true);
    });
}

// Appends to out, and the limit counts what out already holds. Of 101 adverts in one feed the
// first 100 stay. A missing attribute becomes empty text, so an advert without a picture address
// still counts as an entry.
bool InGameAd::readFeed(const std::string& text, bool packaged, std::vector<AdvertEntry>& out) {
    const auto doc = runtime::parseXml(text, "InGameAd");
    if (!doc || !doc->document_element()) return false;
    for (const auto& node : runtime::childrenNamed(doc->document_element(), "advert")) {
        if (out.size() == kMaxAdverts) {
            runtime::logWarning("InGameAd", "a feed holds more than 100 adverts; the rest dropped");
            break;
        }
        out.push_back({runtime::attributeText(node, "id").value_or(""),
                       runtime::attributeText(node, "imageUrl").value_or(""),
                       runtime::attributeText(node, "link").value_or(""), packaged});
    }
    return true;
}

void InGameAd::feedArrived(const std::string& text, bool packaged) {
    if (disposed_) return;
    write("Ad Loaded successfully.");
    std::vector<AdvertEntry> entries;
    if (!readFeed(text, packaged, entries)) {
        runtime::logWarning("InGameAd", "the house-advert feed is no XML");
        return;
    }
    if (entries.empty()) {
        // One retry only: an empty server feed leads to the packaged one, and if that is empty too
        // the banner stays without adverts instead of loading forever.
        if (emptyFallbackUsed_) return;
        emptyFallbackUsed_ = true;
        loadLocalFeed();
        return;
    }
    write("Creating ad rotator..");
    rotator_ = std::make_shared<AdvertRotator>(entries, ctx_ ? ctx_->urlHandler : nullptr, gameId_);
    // A banner hidden meanwhile keeps its adverts and shows them at its next showAd.
    banner_->addChild(rotator_);
    if (services::QVGameDataAPI::initialized())
        services::QVGameDataAPI::logStat(services::QVGameDataAPI::STAT_ADVERT_VIEW);
    if (visible_) showAd();
}

void InGameAd::feedFailed(const std::string& error) {
    // A missing packaged feed also reports here. If no error came before, it is read once more,
    // and the second miss stops at this flag.
    if (errorFallbackUsed_ || disposed_) return;
    write("[ERROR] could not load ad from server. We will load local version.:" + error);
    errorFallbackUsed_ = true;
    loadLocalFeed();
}

void InGameAd::showAd() {
    if (disposed_) return;
    visible_ = true;
    if (!banner_ || !stage_ || !rotator_) return;
    write("showingAd");
    // Index 1 lies just above the stage's first child, capped by what the stage holds. A banner
    // not yet there may go to numChildren: beside one child that is 1, on an empty stage 0. One
    // already there can only move up to numChildren - 1, as it is itself counted.
    const int at = std::min(
        1, banner_->parent() == stage_ ? stage_->numChildren() - 1 : stage_->numChildren());
    if (banner_->parent() == stage_)
        stage_->setChildIndex(banner_.get(), at);
    else
        stage_->addChildAt(banner_, at);
}

void InGameAd::hideAd() {
    if (disposed_) return;
    // Set before the banner check, so a hide is remembered even while nothing can be shown. The
    // rotator is kept, and a later showAd needs no new load.
    visible_ = false;
    if (!banner_) return;
    write("hidingAd");
    if (banner_->parent()) banner_->parent()->removeChild(banner_.get());
}

void InGameAd::showNextAd() {
    if (disposed_ || !rotator_) return;
    rotator_->nextAdvert();
}

void InGameAd::shutdownAd() {
    textDebug("shutting down ad");
    if (!banner_ || disposed_) return;
    if (banner_->parent()) banner_->parent()->removeChild(banner_.get());
    request_.reset();
    stage_ = nullptr;
    ctx_.reset();
    banner_.reset();
    // alive_ still exists after a shutdown, so a packaged read already posted does run; this flag
    // is what makes feedArrived and feedFailed drop its result.
    disposed_ = true;
    visible_ = false;
    if (rotator_) rotator_->dispose();
}

}  // namespace ads
