/*
 * Acts as the Kestrom extension on the desktop, recording each call and giving scripted answers.
 * Setup calls gather the kinds of rewarded advert, and the call that completes the setup announces
 * them as ready. Show calls either raise a failure or put a test advert on the stage, according to
 * the result set for them. Closing the advert raises the events that belong to the kind stored
 * when it was shown. The native overlay is a separate box with no events of its own.
 */
#include "ads/desktop/DesktopKestrom.h"

#include "ads/Kestrom.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/text/TextField.h"

namespace ads::desktop {
namespace {

using runtime::Value;

// Takes the sprite off its parent and clears the caller's pointer. A null pointer or a sprite
// without a parent is fine, so callers need not check first.
void detach(std::shared_ptr<runtime::Sprite>& sprite) {
    if (sprite && sprite->parent()) sprite->parent()->removeChild(sprite.get());
    sprite.reset();
}

std::shared_ptr<runtime::TextField> label(const std::string& text, double size) {
    // The field ignores the mouse so that a click on the text reaches the sprite beneath it.
    auto field = std::make_shared<runtime::TextField>();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setDefaultTextFormat(runtime::TextFormat("Arial", size, 0xFFFFFF));
    field->setAutoSize("left");
    field->setText(text);
    return field;
}

// A dark box with a title in its middle.
std::shared_ptr<runtime::Sprite> board(double x, double y, double w, double h,
                                       const std::string& title, double textSize) {
    // The box is drawn from its own origin and moved into place afterwards. The title is centred
    // from its measured width: a text 200 wide in a box of 1024 starts at 412.
    auto sprite = std::make_shared<runtime::Sprite>();
    auto& g = sprite->graphics();
    g.lineStyle(3, 0xE0B030, 1.0);
    g.beginFill(0x202848, 0.95);
    g.drawRect(0, 0, w, h);
    g.endFill();
    const auto text = label(title, textSize);
    text->setX((w - text->width()) / 2);
    text->setY((h - text->height()) / 2);
    sprite->addChild(text);
    sprite->setX(x);
    sprite->setY(y);
    return sprite;
}

// The kind in a rewarded function's name: showSuccessAd -> Success.
std::string kindOf(std::string_view function, std::string_view prefix, std::string_view suffix) {
    // Equal lengths are refused too, as nothing would be left for the kind: "showAd" gives an
    // empty string. "showMoreGames" and "showAdOverlay" fail on the suffix, so they reach their
    // own branches in call().
    if (function.size() <= prefix.size() + suffix.size()) return {};
    if (function.substr(0, prefix.size()) != prefix) return {};
    if (function.substr(function.size() - suffix.size()) != suffix) return {};
    return std::string(
        function.substr(prefix.size(), function.size() - prefix.size() - suffix.size()));
}

// A missing argument and one that is not a string both give an empty string; the index is checked
// before the element is read.
std::string text(const runtime::ValueList& args, std::size_t i) {
    return i < args.size() && args[i].isString() ? args[i].toString() : std::string();
}

}  // namespace

// The registered factory returns this same object each time, so the caller can script and inspect
// the very instance that the extension uses. The factory's shared pointer also keeps it alive.
std::shared_ptr<DesktopKestrom> DesktopKestrom::install(std::weak_ptr<runtime::Stage> stage) {
    auto kestrom = std::make_shared<DesktopKestrom>(std::move(stage));
    runtime::ExtensionRegistry::add(Kestrom::kExtensionId,
                                    [kestrom](std::string_view) { return kestrom; });
    return kestrom;
}

DesktopKestrom::DesktopKestrom(std::weak_ptr<runtime::Stage> stage) : stage_(std::move(stage)) {}

// The stage may hold the sprites longer than this object lives, and the close button's listener
// carries a plain pointer to it, so both sprites must come off the stage here.
DesktopKestrom::~DesktopKestrom() {
    detach(advert_);
    detach(overlay_);
}

// A later answer for the same function replaces the earlier one. It sets only the return value;
// the events that call() raises stay the same.
void DesktopKestrom::reply(std::string function, Value answer) {
    answers_[std::move(function)] = std::move(answer);
}

std::vector<std::string> DesktopKestrom::functions() const {
    std::vector<std::string> names;
    for (const auto& c : calls_) names.push_back(c.function);
    return names;
}

// Every call is recorded before it is handled, including those no branch knows. The scripted
// answer is looked up last, after any events were raised, and a function without one returns an
// empty Value.
Value DesktopKestrom::call(std::string_view function, const runtime::ValueList& args) {
    calls_.push_back({std::string(function), args});
    if (function == "setSuccessAdsAutoMode") setUp_.insert("Success");
    if (function == "setHelperAdsAutoMode") setUp_.insert("Helper");
    if (function == "setNeutralAdsAutoMode") setUp_.insert("firstNeutral");
    if (function == "filterNeutralAds" && !args.empty() && args[0].isString())
        setUp_.insert(args[0].toString());
    if (function == "rewardedAdSetupComplete") {
        // Announces only the kinds gathered so far. "Success" raises "onSuccessRewardedAdReady",
        // while any other name than the two fixed kinds is a neutral filter and travels as the
        // event's level.
        for (const auto& kind : setUp_) {
            if (kind == "Success" || kind == "Helper")
                emitStatus("on" + kind + "RewardedAdReady", "");
            else
                emitStatus("onNeutralRewardedAdReady", kind);
        }
    } else if (function == "showInterstitialAd") {
        if (interstitialResult_ == Result::Failed)
            emitStatus("onInterstitialAdFailed", "");
        else
            showAdvert("Test advert", "Interstitial", "");
    } else if (const auto kind = kindOf(function, "show", "Ad");
               !kind.empty() && kind != "Interstitial") {
        // One result governs all rewarded kinds. The second argument is kept as the filter, which
        // closeAdvert needs to announce the next neutral video.
        if (rewardResult_ == Result::Failed)
            emitStatus("on" + kind + "RewardedAdFailed", "");
        else
            showAdvert("Test rewarded video (" + kind + ")", kind, text(args, 1));
    } else if (function == "showMoreGames") {
        showAdvert("Test more games", "ShowMoreGames", "");
    } else if (function == "showAdOverlay") {
        showOverlay(args);
    } else if (function == "hideAdOverlay") {
        hideOverlay();
    }
    const auto answer = answers_.find(function);
    return answer != answers_.end() ? answer->second : Value();
}

void DesktopKestrom::showAdvert(const std::string& title, std::string closedPrefix,
                                std::string filter) {
    const auto stage = stage_.lock();
    // An advert still up is replaced without its dismissal events, as only closeAdvert raises
    // those.
    detach(advert_);
    closedPrefix_ = std::move(closedPrefix);
    closedFilter_ = std::move(filter);
    // Without a stage the board gets a fallback size and is attached to nothing, but it still
    // exists, so closeAdvert does not return early.
    const double w = stage ? stage->stageWidth() : 1024;
    const double h = stage ? stage->stageHeight() : 600;
    advert_ = board(0, 0, w, h, title, 40);
    advert_->setName("kestromAdvert");
    auto close = std::make_shared<runtime::Sprite>();
    auto& g = close->graphics();
    g.beginFill(0xC03030);
    g.drawRect(0, 0, 56, 56);
    g.endFill();
    const auto cross = label("X", 32);
    cross->setX((56 - cross->width()) / 2);
    cross->setY((56 - cross->height()) / 2);
    close->addChild(cross);
    close->setName("close");
    // The button is 56 wide, so 72 leaves a margin of 16: on a width of 1024 it spans 952 to 1008.
    close->setX(w - 72);
    close->setY(16);
    close->setButtonMode(true);
    close->setMouseChildren(false);
    close->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { closeAdvert(); });
    advert_->addChild(close);
    if (stage) stage->addChild(advert_);
}

void DesktopKestrom::closeAdvert() {
    // With no advert up, a repeated close raises nothing.
    if (!advert_) return;
    detach(advert_);
    // Copied so that the kind stays the same for all the events below, even if showAdvert stores a
    // new one meanwhile.
    const std::string kind = closedPrefix_;
    if (kind == "Interstitial") {
        emitStatus("onInterstitialAdDismissed", "");
    } else if (kind == "ShowMoreGames") {
        emitStatus("onShowMoreGamesDismissed", "");
    } else {
        // The grant goes out before the dismissal. A granted "Success" video raises
        // "onSuccessRewardGranted", "onSuccessRewardedAdDismissed" and "onSuccessRewardedAdReady";
        // with any other result the first is left out.
        if (rewardResult_ == Result::Granted) emitStatus("on" + kind + "RewardGranted", "");
        emitStatus("on" + kind + "RewardedAdDismissed", "");
        // The next video of the kind is ready at once.
        if (kind == "Neutral")
            emitStatus("onNeutralRewardedAdReady",
                       closedFilter_.empty() ? "firstNeutral" : closedFilter_);
        else
            emitStatus("on" + kind + "RewardedAdReady", "");
    }
}

void DesktopKestrom::showOverlay(const runtime::ValueList& args) {
    const auto stage = stage_.lock();
    // The old overlay goes even when the new request is then turned down for want of a stage or of
    // four arguments.
    detach(overlay_);
    if (!stage || args.size() < 4) return;
    // Fractions of the stage from its top left corner.
    const double w = stage->stageWidth();
    const double h = stage->stageHeight();
    const double x1 = args[0].toNumber() * w;
    const double y1 = args[1].toNumber() * h;
    // The last two arguments are the far corner, not a size, so the near corner is subtracted:
    // 0.25, 0.5, 0.75, 1 on a stage of 1024 by 600 gives a box at 256, 300 that is 512 wide and
    // 300 high.
    overlay_ = board(x1, y1, args[2].toNumber() * w - x1, args[3].toNumber() * h - y1,
                     "Test native advert", 20);
    overlay_->setName("kestromNativeAd");
    overlay_->setMouseChildren(false);
    stage->addChild(overlay_);
}

void DesktopKestrom::hideOverlay() {
    detach(overlay_);
}

}  // namespace ads::desktop
