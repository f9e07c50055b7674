/*
 * Shows one of two forms on the stage: a web view with a remote page, or a packaged picture. The
 * constructor fixes the page area and address, init() builds the backdrop, view, status text and
 * listeners, and the first arrival on the stage starts loading. From there events drive it:
 * completion shows the view, an error turns the status text into a message and arms
 * click-to-close, and navigation is sorted into close links, the page itself and outside links.
 * Every way of closing goes through runClose(). The disposed_ flag is final, so a shim taken off
 * the stage after it started cannot be used again.
 */
#include "ads/MoreGamesShim.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>

#include "hostbase/context/AppContext.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/context/SimpleURL.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/files/PictureLoader.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/text/TextField.h"
#include "runtime/webview/LocationChangeEvent.h"
#include "runtime/webview/WebView.h"
#include "runtime/webview/WebViewErrorEvent.h"
#include "services/QVGameDataAPI.h"

namespace ads {

namespace {

using hostbase::QVGameWrapperStatics;

constexpr int STAT_MOREGAMES_OPEN = 3;

std::string lowerCase(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 give where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string rectText(const runtime::Rectangle& r) {
    const auto n = [](double v) { return runtime::Value::numberToString(v); };
    return "(x=" + n(r.x) + ", y=" + n(r.y) + ", w=" + n(r.width) + ", h=" + n(r.height) + ")";
}

bool landscape() {
    return QVGameWrapperStatics::ORIENTATION == "landscape";
}

}  // namespace

bool MoreGamesShim::isCloseLink(std::string_view target) {
    static constexpr std::array<std::string_view, 3> kCloseLinks{
        "wrapper://close/", "http://wrapper.close/", "http://wrapper.close"};
    const std::string lower = lowerCase(target);
    return std::find(kCloseLinks.begin(), kCloseLinks.end(), lower) != kCloseLinks.end();
}

MoreGamesShim::MoreGamesShim(runtime::Rectangle rect, std::shared_ptr<hostbase::ICommand> closeCmd,
                             std::shared_ptr<hostbase::AppContext> context, std::string gameId,
                             std::string newBaseUrl)
    : closeCmd_(std::move(closeCmd)), context_(std::move(context)), gameId_(std::move(gameId)) {
    if (context_) urlHandler_ = context_->urlHandler;
    area_ = rect;
    // In this mode the area loses the offset at both top and bottom, so it stays centred: y 0 and
    // height 600 with an offset of 20 become y 20 and height 560. Without a ctx the offset is 0.
    if (QVGameWrapperStatics::renderMode == "gpu") {
        const int offset = QVGameWrapperStatics::ctx ? QVGameWrapperStatics::ctx->yOffset : 0;
        area_.y = rect.y + offset;
        area_.height = rect.height - 2.0 * offset;
    }
    // Runs after the initializer list because createUrl() reads gameId_. Without a context the
    // address stays empty, which does no harm since addedToStage() then takes the picture form.
    if (context_) remoteURL_ = createUrl(*context_, newBaseUrl);
}

MoreGamesShim::~MoreGamesShim() {
    // Covers a shim that never started, for which the stage-removal listener does not call
    // dispose().
    if (webView_) webView_->dispose();
}

// Must run before the shim is put on the stage: the listener that starts loading is added here,
// and loadPage() uses the view and text field without checking them.
void MoreGamesShim::init() {
    setName("moreGamesShim");
    graphics().beginFill(kFill, 1);
    graphics().drawRect(area_.x, area_.y, area_.width, area_.height);
    graphics().endFill();
    hadError_ = false;

    hostbase::textDebug("Web rect:" + rectText(area_));
    webView_ = runtime::WebView::create();
    webView_->setViewPort(area_);

    txtStatus_ = std::make_shared<runtime::TextField>();
    txtStatus_->setName("txtStatus");
    txtStatus_->setSelectable(false);
    txtStatus_->setMouseEnabled(false);
    txtStatus_->setMultiline(true);
    txtStatus_->setWordWrap(true);
    txtStatus_->setDefaultTextFormat(
        runtime::TextFormat("Arial", 14, 0x000000, true, false, "center"));
    txtStatus_->setWidth(area_.width);
    txtStatus_->setHeight(60);
    // Centres the 60-high text box vertically: an area at y 0 with height 600 puts it at y 270.
    txtStatus_->setPosition(area_.x, area_.y + (area_.height - 60) / 2);
    addChild(txtStatus_);

    // Only events aimed at the shim itself count; one whose target is a child must neither start
    // nor dispose of the page.
    addEventListener(runtime::Event::ADDED_TO_STAGE, [this](runtime::Event& e) {
        if (e.target() == this) addedToStage();
    });
    addEventListener(runtime::Event::REMOVED_FROM_STAGE, [this](runtime::Event& e) {
        if (e.target() == this && started_) dispose();
    });
    // Only loadError() sets clickCloses_, so in the picture form this listener does nothing and
    // the close command is left to the picture's own listener.
    addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) {
        if (clickCloses_) runClose();
    });
}

// With base "B//", platform "p" and game "g" the result is "B/v/2/p/g/"; a developer "d" makes it
// "B/v/2/p/g/d/".
std::string MoreGamesShim::createUrl(const hostbase::AppContext& context,
                                     const std::string& newBaseUrl) const {
    std::string url = newBaseUrl.empty() ? context.moreGamesBaseURL : newBaseUrl;
    // The base ends in "/" as shipped; the path joins it with one.
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/v/" + std::to_string(VERSION) + "/" + context.getPlatformName() + "/" + gameId_;
    // Without any developer the address is that of the developer "default".
    if (context.developer && *context.developer != "default") url += "/" + *context.developer;
    url += "/";
    hostbase::textDebug("MoreGames URL: " + url);
    return url;
}

std::shared_ptr<runtime::Bitmap> MoreGamesShim::picture() const {
    return imageLoader_ ? imageLoader_->content() : nullptr;
}

// started_ is set before anything loads, so a second arrival on the stage neither loads again nor
// logs the stat twice.
void MoreGamesShim::addedToStage() {
    if (started_ || disposed_) return;
    started_ = true;
    onStage_ = true;
    const bool offline = (context_ && !context_->useMoreGames) ||
                         hostbase::ALSettings::is("loc", "true") || !context_;
    if (offline)
        showPicture();
    else
        loadPage();
    // The stat is sent for both forms, after loading has begun. A failure here is only logged, so
    // it cannot take the page down.
    try {
        services::QVGameDataAPI::logStat(STAT_MOREGAMES_OPEN);
    } catch (const std::exception& e) {
        runtime::logWarning("MoreGamesShim", e.what());
    }
}

void MoreGamesShim::showPicture() {
    // Scales the whole shim from a design size of 1024x600, or 600x1024 when not landscape. The
    // axes scale separately: a 1280x800 landscape stage gives 1.25 and about 1.33, so the picture
    // is stretched to fill.
    if (hostbase::ALSettings::is("stg", "noScaleForced")) {
        if (const auto* s = stage()) {
            setScaleX(s->stageWidth() / (landscape() ? 1024.0 : 600.0));
            setScaleY(s->stageHeight() / (landscape() ? 600.0 : 1024.0));
        }
    }
    imageLoader_ = std::make_shared<runtime::PictureLoader>();
    pictureHolder_ = std::make_shared<runtime::Sprite>();
    pictureHolder_->setName("picture");
    pictureHolder_->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) {
        if (!disposed_) runClose();
    });
    // The load can finish after the shim was disposed of, and then the picture must not be
    // attached.
    imageLoader_->addEventListener(runtime::Event::COMPLETE, [this](runtime::Event&) {
        if (disposed_) return;
        pictureHolder_->addChild(imageLoader_->content());
        addChild(pictureHolder_);
    });
    // Started last, so that the completion listener is in place however soon the picture arrives.
    imageLoader_->load(landscape() ? kLandscapePicture : kPortraitPicture);
}

void MoreGamesShim::loadPage() {
    webView_->addEventListener(runtime::WebViewErrorEvent::ERROR,
                               [this](runtime::Event&) { loadError(); });
    webView_->addEventListener(runtime::Event::COMPLETE, [this](runtime::Event&) {
        if (listeningForCompletion_) loadComplete();
    });
    webView_->addEventListener(runtime::LocationChangeEvent::LOCATION_CHANGING,
                               [this](runtime::Event& e) { locationChanging(e); });
    // Both flags are reset before loadURL() so that events raised during that call already see the
    // right state.
    listeningForCompletion_ = true;
    txtStatus_->setText(kLoadingText);
    hadError_ = false;
    webView_->loadURL(remoteURL_);
}

// The view gets its stage only here, so the status text stays visible while the page loads. The
// first completion on the stage clears listeningForCompletion_, and later page loads in the view
// no longer come here.
void MoreGamesShim::loadComplete() {
    hostbase::textDebug("load complete with page title:" + webView_->title());
    hostbase::textDebug("load complete with location:" + webView_->location());
    if (!onStage_ || disposed_) return;
    listeningForCompletion_ = false;
    if (hadError_) return;
    if (auto* s = stage()) {
        webView_->setStage(s->sharedAs<runtime::Stage>());
        webViewShown_ = true;
    }
}

// hadError_ stops a following completion from laying the view over the message, and clickCloses_
// makes the next click on the shim run the close command.
void MoreGamesShim::loadError() {
    if (disposed_) return;
    hadError_ = true;
    hostbase::textDebug("load error on more games page.");
    txtStatus_->setText(kErrorText);
    clickCloses_ = true;
}

// Registered only for LOCATION_CHANGING, which is what the static_cast relies on. The close links
// are tested first, because the later steps would treat them as outside links.
void MoreGamesShim::locationChanging(runtime::Event& event) {
    const auto& target = static_cast<runtime::LocationChangeEvent&>(event).location();
    if (isCloseLink(target)) {
        event.preventDefault();
        runClose();
        return;
    }
    // An exact comparison: the same page under a different spelling, such as without the final
    // slash, is handled as an outside link.
    if (target == remoteURL_) return;  // the page itself loads in the view
    event.preventDefault();
    const auto url = hostbase::SimpleURL::parseString(target);
    if (!hostbase::StandardURLHandler::openableScheme(url)) {
        runtime::logWarning("MoreGamesShim",
                            "navigation cancelled: the link handler does not "
                            "open links of scheme \"" +
                                runtime::urlScheme(target) + "\"");
        return;
    }
    // The view's own navigation is already cancelled, so without a handler the link is simply
    // dropped.
    if (urlHandler_) urlHandler_->handleURL(url);
}

// The local shared pointer keeps the shim alive until execute() returns, even if the command
// releases its last other owner. This is why a shared_ptr must own the shim.
void MoreGamesShim::runClose() {
    if (disposed_ || !closeCmd_) return;
    const auto keep = sharedAs<MoreGamesShim>();  // the command takes the page off the stage
    closeCmd_->execute();
}

void MoreGamesShim::dispose() {
    if (disposed_) return;
    // Set first, so that a nested call returns at once and late callbacks that test the flag do
    // nothing. The members are kept, so the accessors still work afterwards.
    disposed_ = true;
    onStage_ = false;
    clickCloses_ = false;
    removeAllEventListeners();
    if (pictureHolder_) pictureHolder_->removeAllEventListeners();
    if (imageLoader_) {
        imageLoader_->unload();
        imageLoader_->removeAllEventListeners();
    }
    if (webView_) webView_->dispose();
}

}  // namespace ads
