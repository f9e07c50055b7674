/*
 * Builds a message box from a dark sheet over the whole scene, a board and one or two texts, added
 * in that order so the texts lie on top. The click-to-close type also holds the countdown and
 * closes itself on a tap.
 */
#include "engine/MsgBox.h"

#include "engine/Constants.h"
#include "engine/MessageTextScreeen.h"
#include "runtime/display/Shape.h"
#include "runtime/events/MouseEvent.h"

namespace engine {

namespace {

constexpr const char* kBoard = R"(<data>
  <asset type="g" name="coomon_deco" pX="512" pY="300" sX="0.8" sY="0.6" alpha="1" rot="0"/>
</data>)";

}  // namespace

MsgBox::MsgBox(std::string_view title, std::uint32_t type, std::string_view text,
               std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)), type_(type) {
    setName("MsgBox");
    auto sheet = std::make_shared<runtime::Shape>();
    sheet->graphics().beginFill(0x000000, 0.7);
    sheet->graphics().drawRect(0, 0, Constants::SCENE_WIDTH, Constants::SCENE_HEIGHT);
    sheet->graphics().endFill();
    addChild(sheet);
    setTable(kBoard);
    createScene();
    const std::uint32_t ink = 0x3B1F5C;
    auto titleText = std::make_shared<Text>(title, "_Komix", 40, 500, 0xFF7F11);
    // 512 is the board's x and 250 is half of the 500 passed to Text, which puts the left edge at
    // 262.
    titleText->setPosition(512 - 250, 200);
    addChild(titleText);
    if (!text.empty()) {
        auto body = std::make_shared<Text>(text, "_Komix", 24, 500, ink);
        body->setPosition(512 - 250, 270);
        addChild(body);
    }
    if (type_ == kClickToClose) {
        // While this flag is set, GameMain::onGameResumed() leaves the countdown paused.
        Constants::isTutorial = true;
        holdCountdownForTip();
        setMouseChildren(false);
        // The box's own listener, removed when it closes.
        tap_ = addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { close(); });
    }
}

MsgBox::~MsgBox() = default;

void MsgBox::close() {
    closeTipBoard(*this, tap_);
}

void MsgBox::destroy() {
    // A repeated call returns here, so the base class is torn down once.
    if (destroyed_) return;
    destroyed_ = true;
    if (tap_ != 0) (void)removeEventListener(tap_);
    tap_ = 0;
    BaseScene::destroy();
}

}  // namespace engine
