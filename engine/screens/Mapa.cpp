/*
 * Draws the level map in two steps: the constructor builds the board and the score text, then
 * setUpMap adds the marks and closes the scenes that are not enabled. markOf decides each mark's
 * state from the scene and the one before it, and setUpMap turns that state into a symbol, a place
 * and a tint, with two different looks depending on the flow rules. The names of closed buttons
 * are kept in closed_, which btnClick checks before sending a payload.
 */
#include "engine/screens/Mapa.h"

#include <array>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameVariant.h"
#include "engine/flow/BaseController.h"
#include "engine/flow/FlowRules.h"
#include "engine/screens/DialogScreen.h"
#include "runtime/core/Log.h"

namespace engine {

namespace {

// Indexed by search type slot to form symbol names, so the order must match the slots and the slot
// count must not exceed four in the look without boxes.
constexpr std::array<const char*, 4> kKinds{"picture", "shape", "word", "anagram"};

const MapContent& contentOf(const MapContent* given) {
    // Static because the map keeps a reference to what is returned; for the same reason content
    // passed in must outlive the map.
    static const MapContent none{};
    if (given) return *given;
    if (const BaseController* c = BaseController::instance(); c && c->flowContent())
        return c->flowContent()->map;
    runtime::logError("Mapa", "no map content");
    return none;
}

void darken(runtime::DisplayObject& object) {
    object.setColorTransform(runtime::ColorTransform::fullTint(Mapa::kDark));
}

}  // namespace

Mapa::Mapa(const MapContent* content, std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)), content_(contentOf(content)) {
    setName("Mapa");
    setTable(content_.table);
    createScene();
    const ScreenStyles& r = Constants::variant().screens;
    const BaseController* c = BaseController::instance();
    const std::uint32_t total = c && c->gameInfo ? c->gameInfo->getTotalScore() : 0;
    scoreText_ = std::make_shared<Text>("SCORE: " + std::to_string(total), r.mapFont, r.mapFontSize,
                                        1, content_.scoreColour, "center", true);
    // Centres the text on scoreX, which needs its measured width: scoreX 500 and width 120 give x
    // = 440.
    scoreText_->setPosition(content_.scoreX - scoreText_->width() / 2, content_.scoreY);
    scoreText_->setMouseEnabled(false);
    addChild(scoreText_);
}

Mapa::Mark Mapa::markOf(const std::vector<SceneInfo>& scenes, std::uint32_t scene,
                        std::uint32_t slot) {
    const SceneInfo& here = scenes[scene];
    // Tested first, so a finished type stays Done even if the scene before lacks it.
    if (here.doneAt(slot) == 1) return Mark::Done;
    // Scene 0 has no scene before it and Casual has no such locks. A closed scene falls through to
    // ToPlay or Done; setUpMap hides or darkens its marks itself.
    if (here.isEnable && scene > 0 && Constants::difficultLevel != DifficultLevel::CASUAL &&
        scenes[scene - 1].doneAt(slot) == 0)
        return Mark::Locked;
    return Mark::ToPlay;
}

// Appends to marks_ and closed_ without clearing them, so a second call on the same map would
// stack another set of marks.
void Mapa::setUpMap(const std::vector<SceneInfo>& sceneInfo) {
    const bool boxes = flowRules().boxDialogs;  // the look of the games with message boxes
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    for (std::uint32_t i = 0; i < sceneInfo.size(); ++i) {
        const bool closed = !sceneInfo[i].isEnable;
        const std::string payload = "ho" + std::to_string(i + 1);
        const auto button = part(payload);
        for (std::uint32_t t = 0; t < slots; ++t) {
            const Mark state = markOf(sceneInfo, i, t);
            std::string symbol;
            if (boxes)
                symbol = state == Mark::Done ? "green" : "red";
            else
                symbol = std::string("i_") + kKinds[t] + "_" +
                         (state == Mark::Done     ? "green"
                          : state == Mark::Locked ? "gray"
                                                  : "red");
            auto mark = LibraryClass(library(), symbol).create();
            mark->setMouseEnabled(false);
            if (boxes) {
                if (i < content_.marks.size() && button) {
                    // Here there is one row per scene, holding offsets from its button. With the
                    // button at (200, 100) and a row of 40, 30, 5, slot 2 lands at (200 - 40 + 66,
                    // 100 + 30 + 10) = (226, 140).
                    const MarkPlace& row = content_.marks[i];
                    mark->setPosition(button->x() - row.a + 33 * t,
                                      button->y() + row.b + row.c * t);
                }
                if (state == Mark::Locked || closed) darken(*mark);
            } else {
                // Here there is one entry per mark, holding x, y and rotation: with 4 slots, scene
                // 2 and slot 1 read entry 9.
                const std::size_t k = std::size_t{i} * slots + t;
                if (k < content_.marks.size()) {
                    mark->setPosition(content_.marks[k].a, content_.marks[k].b);
                    mark->setRotation(content_.marks[k].c);
                }
                // Hidden but still added, so marks_ keeps its scene-by-scene order without gaps.
                if (closed) mark->setVisible(false);
            }
            addChild(mark);
            marks_.push_back(mark);
        }
        if (!closed || !button) continue;
        closed_.push_back(payload);
        if (boxes) {
            lockButton(*button, 1, kDark);
            // A padlock over the dark ring, when the map's art draws one.
            if (const LibraryClass lock(library(), "map_lock"); lock.exists()) {
                auto badge = lock.create();
                badge->setPosition(button->x(), button->y());
                badge->setMouseEnabled(false);
                addChild(badge);
            }
        } else {
            button->setVisible(false);
        }
    }
}

void Mapa::btnClick(runtime::Event& event) {
    const auto* button = dynamic_cast<const runtime::DisplayObject*>(event.currentTarget());
    if (!button) return;
    for (const std::string& name : closed_)
        if (name == button->name()) return;  // a closed scene sends nothing
    sendButtonPayload(event);
}

void Mapa::destroy() {
    // Lets go of the map's own references to the marks before the base tears down the scene.
    marks_.clear();
    BaseScene::destroy();
}

}  // namespace engine
