/*
 * Drives one overlay from pack to screen. Loading ends in assetsReady, which parses the
 * definition, builds the menus and fixes the layout, or in a failure that leaves the overlay
 * unloaded. checkOverlay then compares each game location with the definition's list and either
 * shows the chosen menu or takes the display off its parent. A location that comes too early is
 * stored and replayed at the end of assetsReady. Hiding leaves the menus and the layout in place,
 * so a later location can show them again.
 */
#include "engagement/XMLOverlay.h"

#include <algorithm>
#include <cmath>

#include "engagement/AssetLibrary.h"
#include "engagement/MenuScreenManager.h"
#include "engagement/OverlayVariables.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/GameConfig.h"
#include "hostbase/settings/SettingText.h"
#include "runtime/core/Log.h"
#include "runtime/core/Xml.h"
#include "runtime/display/Stage.h"

namespace engagement {
namespace {

constexpr const char* kTag = "overlay";

// Drops the trailing zeros that std::to_string leaves, then a bare point: 1024.000000 becomes
// "1024" and 0.500000 becomes "0.5".
std::string number(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

// The overlays whose close by the player lasts for the run.
bool staysClosed(const std::string& name) {
    return name == "notifyDynamic" || name == "notifyHiddenObject";
}

}  // namespace

std::shared_ptr<XMLOverlay> XMLOverlay::create(const std::string& oName) {
    auto overlay = std::make_shared<XMLOverlay>(Key{}, oName);
    const std::string file = oName + AssetLibrary::PACK_EXTENSION;
    hostbase::textDebug("Loading:" + file);
    // The load callbacks hold only a weak pointer, so a pending load neither keeps the overlay
    // alive nor touches one already destroyed.
    std::weak_ptr<XMLOverlay> weak = overlay;
    AssetLibrary::loadAssetPack(
        file,
        [weak] {
            if (const auto self = weak.lock()) self->assetsReady();
        },
        [weak] {
            if (const auto self = weak.lock()) self->loadFailed();
        });
    return overlay;
}

XMLOverlay::XMLOverlay(Key, const std::string& oName)
    : overlayName(oName),
      stage_(runtime::Stage::current()),
      display_(std::make_shared<runtime::Sprite>()),
      background_(std::make_shared<runtime::Sprite>()) {
    display_->setName(oName);
    // The background goes in first so that it lies beneath the menus, which assetsReady adds
    // later.
    display_->addChild(background_);
}

// The display is passed to the stage as a shared pointer, so it is taken off here rather than left
// on screen without its overlay.
XMLOverlay::~XMLOverlay() {
    close();
}

double XMLOverlay::designWidth() {
    return hostbase::QVGameWrapperStatics::ORIENTATION == "landscape" ? 1024 : 600;
}

double XMLOverlay::designHeight() {
    return hostbase::QVGameWrapperStatics::ORIENTATION == "landscape" ? 600 : 1024;
}

// Only stores the words. assetsReady reads them once to place the menus, so they have to be set
// before the pack is ready.
void XMLOverlay::setAlign(const std::string& xA, const std::string& yA) {
    xAlign_ = xA;
    yAlign_ = yA;
}

std::string XMLOverlay::configText(const char* name) const {
    return runtime::attributeText(config_, name).value_or("");
}

// Each caller returns before assetsLoaded_ is set, so later location checks are stored but never
// show anything.
void XMLOverlay::fail(const std::string& why) {
    failed_ = true;
    runtime::logError(kTag, overlayName + ": " + why + "; the overlay will not show");
}

void XMLOverlay::loadFailed() {
    failed_ = true;
    hostbase::textDebug(overlayName + " - the asset pack failed to load");
}

void XMLOverlay::assetsReady() {
    const std::string definitionName = overlayName + ".xml";
    const auto text = AssetLibrary::getText(definitionName);
    if (!text) return fail("its pack holds no definition " + definitionName);
    std::string error;
    auto parsed = runtime::parseXml(*text, kTag, &error);
    if (!parsed) return fail(definitionName + " is malformed: " + error);
    // config_ is only a handle into this document, so the document has to be kept as long as the
    // overlay uses the node.
    document_ = std::shared_ptr<pugi::xml_document>(std::move(parsed));
    config_ = runtime::firstChildNamed(document_->document_element(), "config");
    if (!config_) return fail(definitionName + " has no config");

    menus_ = MenuScreenManager::create(document_, overlayName);
    display_->addChild(menus_);
    assetsLoaded_ = true;
    hostbase::textDebug("OVERLAY - Assets Loaded:" + overlayName);

    const double w = designWidth(), h = designHeight();
    const auto background = runtime::firstChildNamed(config_, "background");
    const auto type = runtime::attributeText(background, "type");
    const double opacity = runtime::attributeNumber(background, "alpha");
    // The fill covers the whole design stage, whatever the overlay's own size and alignment. With
    // another type nothing is drawn.
    if (type == "black" || type == "white") {
        auto& g = background_->graphics();
        g.beginFill(type == "black" ? 0x000000 : 0xFFFFFF, std::clamp(opacity, 0.0, 1.0));
        g.drawRect(0, 0, w, h);
        g.endFill();
    }
    if (xAlign_ == USE_DEFAULT) xAlign_ = configText("alignX");
    if (yAlign_ == USE_DEFAULT) yAlign_ = configText("alignY");
    const double width = runtime::attributeNumber(config_, "width");
    const double height = runtime::attributeNumber(config_, "height");
    // On a 1024 x 600 stage, a 400 x 200 overlay gets x 312 and y 200 when centred, x 624 for
    // "right" and y 400 for "bottom". Any other word, or none, gives 0.
    yPos_ = yAlign_ == "center" ? (h - height) / 2 : yAlign_ == "bottom" ? h - height : 0;
    xPos_ = xAlign_ == "center" ? (w - width) / 2 : xAlign_ == "right" ? w - width : 0;
    menus_->setPosition(xPos_, yPos_);
    hostbase::textDebug("Stage size:" + number(w) + "x" + number(h) +
                        " overlay size:" + number(width) + "x" + number(height) +
                        " align:" + xAlign_ + "," + yAlign_ + " position:" + number(xPos_) + "," +
                        number(yPos_) + " background alpha:" + number(opacity));
    // This comes last because the check may show the overlay at once, and the menus and their
    // position must be ready by then.
    if (checkOverlayAfterAssetsLoaded_) {
        checkOverlayAfterAssetsLoaded_ = false;
        checkOverlay(currentGameLocation_);
    }
}

void XMLOverlay::checkOverlay(const std::string& location) {
    currentGameLocation_ = location;
    hostbase::textDebug("game location:" + location);
    if (!assetsLoaded_) {
        checkOverlayAfterAssetsLoaded_ = true;
        return;
    }
    const auto visibleOn = runtime::attributeText(config_, "visibleOn");
    const auto entries = hostbase::splitText(visibleOn.value_or(""), ',');
    hostbase::textDebug("visible list:" + std::to_string(visibleOn ? entries.size() : 0));
    bool match = false;
    // The loop runs on after a match so that every entry is logged.
    for (const auto& entry : entries) {
        hostbase::textDebug("comparing against:" + entry);
        match = match || entry == location;
    }
    hostbase::textDebug(overlayName + " Check Overlay " + (match ? "true" : "false"));
    // Hiding is the default: without a match the overlay stays up only if autoHide is exactly
    // "false".
    if (match)
        setMenuLocationAndDisplay();
    else if (configText("autoHide") != "false")
        close();
}

std::string XMLOverlay::chooseMenu() const {
    // Later choices override earlier ones: "root", then defaultMenu, then the attribute named
    // after the current location. With defaultMenu="main" and shop="offers", the location "shop"
    // gives "offers". An initialMenu determined by a variable overrides them all, and gives an
    // empty name if the attribute it picks is missing.
    std::string menu = "root";
    if (const auto d = runtime::attributeText(config_, "defaultMenu")) menu = *d;
    if (const auto byLocation = runtime::attributeText(config_, currentGameLocation_.c_str()))
        menu = *byLocation;
    const auto initial = runtime::firstChildNamed(config_, "initialMenu");
    if (runtime::attributeText(initial, "type") == "determinedByVariable") {
        const std::string key = hostbase::GameConfig::replaceText(
            runtime::attributeText(initial, "varName").value_or(""));
        menu = runtime::attributeText(initial, OverlayVariables::isSet(key) ? "ifTrue" : "ifFalse")
                   .value_or("");
    }
    return menu;
}

void XMLOverlay::setMenuLocationAndDisplay() {
    // closedByUser blocks only the overlays named in staysClosed; the others come back at the next
    // matching location.
    if (closedByUser && staysClosed(overlayName)) return;
    if (!assetsLoaded_) return;
    const std::string menu = chooseMenu();
    hostbase::textDebug(overlayName + " Showing Menu " + menu);
    showMenu(menu);

    const auto stage = stage_.lock();
    if (!stage) return;
    const double asked = runtime::attributeText(config_, "layerPosition")
                             ? runtime::attributeNumber(config_, "layerPosition")
                             : 1;
    const bool onStage = display_->parent() == stage.get();
    // Moving a child allows one index fewer than adding one. With three children on the stage, a
    // new display may go to 0 to 3, but one already among them only to 0 to 2.
    const int last = stage->numChildren() - (onStage ? 1 : 0);
    // NaN is handled first because clamping would let it through and its conversion to int is
    // undefined. A fraction is cut off, so 2.7 becomes 2.
    const int position = std::isnan(asked) ? std::min(1, last)
                                           : static_cast<int>(std::clamp(asked, 0.0, double(last)));
    if (onStage)
        (void)stage->setChildIndex(display_.get(), position);
    else
        stage->addChildAt(display_, position);

    // Each axis is scaled on its own to fill the stage: 2048 x 900 in landscape gives 2 across and
    // 1.5 down, so the proportions may change.
    if (hostbase::ALSettings::is("stg", "noScaleForced")) {
        const double sx = stage->stageWidth() / designWidth();
        const double sy = stage->stageHeight() / designHeight();
        display_->setScaleX(sx);
        display_->setScaleY(sy);
        hostbase::textDebug("Scaling Overlay. x:" + number(sx) + "  y:" + number(sy));
    }
}

void XMLOverlay::showMenu(const std::string& menuName) {
    if (menus_) menus_->renderMenu(menuName);
}

// Does nothing when the display has no parent, so it can be called repeatedly. It leaves
// closedByUser alone; that flag is for the caller to set.
void XMLOverlay::close() {
    if (auto* parent = display_->parent()) parent->removeChild(display_.get());
}

// Asks the display list instead of keeping a flag, so a display removed by other code also counts
// as hidden.
bool XMLOverlay::shown() const {
    return display_->stage() != nullptr;
}

}  // namespace engagement
