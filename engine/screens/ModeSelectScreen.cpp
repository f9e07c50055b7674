/*
 * Offers the search types as buttons, locks those not yet finished in the scene before, and
 * records the chosen type before passing the click on. One slot index ties the parts together: it
 * selects the entry in kSlots, the button place in the style, and the done mark and score in
 * SceneInfo. The table is built before the base constructor runs, and setUpLocks then adds locks,
 * icons and scores once, so later changes to the record do not show on an open screen.
 */
#include "engine/screens/ModeSelectScreen.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameVariant.h"
#include "engine/core/HoType.h"
#include "engine/flow/BaseController.h"
#include "engine/save/SceneInfo.h"
#include "engine/screens/Settings.h"

namespace engine {

namespace {

// The payload names the button and is also what btnClick turns into a search type. The order of
// kSlots must match the slot order of the saved scenes.
struct Slot {
    const char* payload;
    const char* symbol;
    const char* icon;  // "ib_<icon>_red" and so on
};

// "BySilhouete" and "BySilhoueteBtn" are fixed as written; do not correct them.
constexpr std::array<Slot, 4> kSlots{{{"ByPicture", "ByPictureBtn", "picture"},
                                      {"BySilhouete", "BySilhoueteBtn", "shape"},
                                      {"ByWord", "ByWordBtn", "word"},
                                      {"ByAnagram", "ByAnagramBtn", "anagram"}}};

// Used to line things up with a button's left side: for a button at x 300, the score starts at 205
// and the icon is placed at 183.
constexpr double kHalfWidth = 95;

const ModeSelectStyle& style() {
    return Constants::variant().screens.modeSelect;
}

// The search types the screen offers: one per progress slot that has a button place.
std::uint32_t slotCount() {
    const auto places = static_cast<std::uint32_t>(style().places.size());
    // Four saved slots with three places give three buttons. The size of kSlots is in the minimum
    // so that indexing it by slot stays in range.
    return std::min(
        {Constants::settings().searchTypeSlots, places, static_cast<std::uint32_t>(kSlots.size())});
}

// There is no range check, so the slot must be below slotCount().
ButtonPlace placeOf(std::uint32_t slot) {
    return style().places[slot];
}

std::string table() {
    std::string xml = style().board;
    for (std::uint32_t t = 0; t < slotCount(); ++t)
        xml += assetXml("sb_btn", kSlots[t].symbol, kSlots[t].payload, placeOf(t).x, placeOf(t).y);
    return xml + style().returnButton;
}

}  // namespace

bool searchTypeLocked(const std::vector<SceneInfo>& scenes, std::uint32_t scene,
                      std::uint32_t slot) {
    // Scene 3, slot 1 depends on scenes[2].doneAt(1). The scene may equal the number of records,
    // because just the one before it is read; past that, and for scene 0, the slot counts as open.
    return scene > 0 && scene <= scenes.size() &&
           Constants::difficultLevel != DifficultLevel::CASUAL &&
           scenes[scene - 1].doneAt(slot) == 0;
}

const char* ModeSelectScreen::payloadOf(std::uint32_t slot) {
    return slot < kSlots.size() ? kSlots[slot].payload : "";
}

ModeSelectScreen::ModeSelectScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("ModeSelectScreen", table(), style().texts, std::move(library)) {
    setUpLocks();
}

bool ModeSelectScreen::locked(std::uint32_t slot) const {
    return slot < locked_.size() && locked_[slot];
}

void ModeSelectScreen::setUpLocks() {
    const BaseController* c = BaseController::instance();
    // Without a record locked_ stays empty, so locked() answers false for each slot and no icons
    // are drawn.
    if (!c || !c->gameInfo) return;
    const std::uint32_t i = c->currentSceneNum();
    const auto& scenes = c->gameInfo->sceneInfo;
    const ModeSelectStyle& look = style();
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
        if (locked_[t]) lock(kSlots[t].payload, look.lockFraction, look.lockColour);
        icon(t, locked_[t] ? "gray" : "red");
    }
    // A scene that has no record yet still gets its locks from the scene before, but it has no
    // scores to show.
    if (i >= scenes.size()) return;
    for (std::uint32_t t = 0; t < slotCount(); ++t) {
        if (scenes[i].doneAt(t) != 1) continue;
        // Added later at the same position, the green icon covers the red or gray one.
        icon(t, "green");
        ScreenText score = look.score;
        score.x = 0;
        score.y = placeOf(t).y + 40;
        auto label = makeScreenText(score, "SCORE: " + std::to_string(scenes[i].scoreAt(t)));
        label->setX(placeOf(t).x - kHalfWidth);
        addChild(label);
    }
}

void ModeSelectScreen::btnClick(runtime::Event& event) {
    const auto* button = dynamic_cast<const runtime::DisplayObject*>(event.currentTarget());
    if (!button) return;
    // The type is stored first, so that whoever receives the payload already finds it set. A name
    // that is no search type leaves the earlier choice unchanged.
    if (const auto type = HoType::fromPayload(button->name())) Constants::hoType = *type;
    sendButtonPayload(event);
}

}  // namespace engine
