#include "engine/screens/EndScreen.h"

#include <exception>
#include <string>

#include "bridge/QVGameAPIStatics.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/flow/FlowRules.h"
#include "runtime/core/Log.h"
#include "runtime/display/Filters.h"
#include "runtime/events/MouseEvent.h"

namespace engine {

namespace {

std::string table() {
    if (flowRules().storeButtons)
        return assetXml("g", "end_deco", "", 512, 300) + assetXml("g", "staticTxt", "", 512, 372) +
               assetXml("sb_btn", "velmoraBtn", "velmora", 392, 460) +
               assetXml("sb_btn", "ossenbyBtn", "ossenby", 632, 460) +
               assetXml("sb_btn", "exitBtn", "exit", 512, 120);
    return assetXml("g", "tutorial", "", 512, 300);
}

std::vector<ScreenText> screenTexts() {
    const FlowRules& r = flowRules();
    if (r.storeButtons)
        return {{"Congratulations\nYou\u2019ve completed the game in the story mode.", r.titleFont,
                 40, 0xFFFFFF, true, 512, 190, 600}};
    return {{"Congratulations!", r.titleFont, 60, r.ink, false, 512, 130},
            {"You\u2019ve completed the game in the story mode", r.titleFont, 40, r.ink, false, 512,
             260, 520}};
}

}  // namespace

EndScreen::EndScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("LastScene", table(), screenTexts(), std::move(library)) {
    if (flowRules().storeButtons) {
        runtime::DropShadowFilter shadow;
        shadow.distance = 3;
        shadow.alpha = 0.8;
        for (const auto& t : texts_) t->setFilters({shadow});
        return;
    }
    tap_ = addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { finish(); });
}

EndScreen::~EndScreen() {
    if (tap_ != 0) (void)removeEventListener(tap_);
}

void EndScreen::btnClick(runtime::Event& event) {
    const auto* button = dynamic_cast<const runtime::DisplayObject*>(event.currentTarget());
    if (!button) return;
    const std::string& name = button->name();
    if (name == "exit") {
        finish();
        return;
    }
    const char* store = name == "velmora"   ? kVelmoraStoreId
                        : name == "ossenby" ? kOssenbyStoreId
                                            : nullptr;
    if (!store) return;
    try {
        bridge::statics::openAppPurchasePage(store);
    } catch (const std::exception& e) {
        runtime::logError("EndScreen", std::string("cannot open the store page: ") + e.what());
    }
}

void EndScreen::finish() {
    CustomEvents done(CustomEvents::SCENE_FINISHED,
                      std::static_pointer_cast<runtime::EventDispatcher>(sharedAs<EndScreen>()));
    dispatchEvent(done);
}

void EndScreen::destroy() {
    if (tap_ != 0) (void)removeEventListener(tap_);
    tap_ = 0;
    DialogScreen::destroy();
}

}  // namespace engine
