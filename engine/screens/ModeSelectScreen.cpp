#include "engine/screens/ModeSelectScreen.h"

#include <array>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/HoType.h"
#include "engine/flow/BaseController.h"
#include "engine/flow/FlowRules.h"
#include "engine/save/SceneInfo.h"
#include "engine/screens/Settings.h"

namespace engine {

namespace {

struct Slot {
    const char* payload;
    const char* symbol;
    const char* icon;  // "ib_<icon>_red" and so on
};

constexpr std::array<Slot, 4> kSlots{{{"ByPicture", "ByPictureBtn", "picture"},
                                      {"BySilhouete", "BySilhoueteBtn", "shape"},
                                      {"ByWord", "ByWordBtn", "word"},
                                      {"ByAnagram", "ByAnagramBtn", "anagram"}}};

struct Place {
    double x, y;
};

constexpr std::array<Place, 3> kPlacesA{{{390, 270}, {650, 270}, {520, 380}}};
constexpr std::array<Place, 4> kPlacesB{{{390, 250}, {650, 250}, {390, 360}, {650, 360}}};
constexpr double kHalfWidth = 95;

std::uint32_t slotCount() {
    return Constants::settings().searchTypeSlots;
}

Place placeOf(std::uint32_t slot) {
    return Constants::variant() == GameVariant::B ? kPlacesB[slot] : kPlacesA[slot];
}

std::string table() {
    const bool b = Constants::variant() == GameVariant::B;
    std::string xml =
        b ? assetXml("g", "msg_deco", "", 512, 300) + assetXml("g", "tutorial", "", 250, 500, 0.46)
          : assetXml("g", "tutorial", "", 512, 300);
    for (std::uint32_t t = 0; t < slotCount(); ++t)
        xml += assetXml("sb_btn", kSlots[t].symbol, kSlots[t].payload, placeOf(t).x, placeOf(t).y);
    return xml + (b ? assetXml("sb_btn", "btn_common_level_menu", "ReturnToMap", 250, 470)
                    : assetXml("sb_btn", "CommonMapBtn", "ReturnToMap", 290, 480, 1.2));
}

std::vector<ScreenText> screenTexts() {
    const FlowRules& r = flowRules();
    const bool b = Constants::variant() == GameVariant::B;
    const std::uint32_t ink = b ? r.light : r.ink;
    return {{"Game mode", r.titleFont, 52, ink, b, 512, b ? 70.0 : 92.0},
            {"How do you want to play?", r.titleFont, 30, ink, false, 512, b ? 140.0 : 160.0}};
}

}  // namespace

bool searchTypeLocked(const std::vector<SceneInfo>& scenes, std::uint32_t scene,
                      std::uint32_t slot) {
    return scene > 0 && scene <= scenes.size() &&
           Constants::difficultLevel != DifficultLevel::CASUAL &&
           scenes[scene - 1].doneAt(slot) == 0;
}

const char* ModeSelectScreen::payloadOf(std::uint32_t slot) {
    return slot < kSlots.size() ? kSlots[slot].payload : "";
}

ModeSelectScreen::ModeSelectScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("ModeSelectScreen", table(), screenTexts(), std::move(library)) {
    setUpLocks();
}

bool ModeSelectScreen::locked(std::uint32_t slot) const {
    return slot < locked_.size() && locked_[slot];
}

void ModeSelectScreen::setUpLocks() {
    const BaseController* c = BaseController::instance();
    if (!c || !c->gameInfo) return;
    const std::uint32_t i = c->currentSceneNum();
    const auto& scenes = c->gameInfo->sceneInfo;
    const bool b = Constants::variant() == GameVariant::B;
    const FlowRules& r = flowRules();
    locked_.assign(slotCount(), false);
    const auto icon = [&](std::uint32_t t, const char* state) {
        LibraryClass symbol(library(), std::string("ib_") + kSlots[t].icon + "_" + state);
        auto picture = symbol.create();
        picture->setPosition(placeOf(t).x - kHalfWidth - 22, placeOf(t).y);
        picture->setMouseEnabled(false);
        addChild(picture);
    };
    for (std::uint32_t t = 0; t < slotCount(); ++t) {
        locked_[t] = searchTypeLocked(scenes, i, t);
        if (locked_[t]) {
            if (b)
                lock(kSlots[t].payload, 1, 0x606060);
            else
                lock(kSlots[t].payload, 0.8, 0xCCCCCC);
        }
        icon(t, locked_[t] ? "gray" : "red");
    }
    if (i >= scenes.size()) return;
    for (std::uint32_t t = 0; t < slotCount(); ++t) {
        if (scenes[i].doneAt(t) != 1) continue;
        icon(t, "green");
        auto label = makeScreenText(
            {"", "_AdobeHebrew", 18, b ? r.light : r.ink, true, 0, placeOf(t).y + 40},
            "SCORE: " + std::to_string(scenes[i].scoreAt(t)));
        label->setX(placeOf(t).x - kHalfWidth);
        addChild(label);
    }
}

void ModeSelectScreen::btnClick(runtime::Event& event) {
    const auto* button = dynamic_cast<const runtime::DisplayObject*>(event.currentTarget());
    if (!button) return;
    if (const auto type = HoType::fromPayload(button->name())) Constants::hoType = *type;
    sendButtonPayload(event);
}

}  // namespace engine
