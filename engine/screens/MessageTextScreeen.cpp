#include "engine/screens/MessageTextScreeen.h"

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameVariant.h"
#include "engine/level/BaseHO.h"
#include "engine/level/TimeManager.h"
#include "engine/screens/DialogScreen.h"
#include "runtime/events/MouseEvent.h"

namespace engine {

std::weak_ptr<TimeManager> holdCountdownForTip() {
    const std::shared_ptr<TimeManager>& ticker = Constants::timer;
    if (Constants::difficultLevel == DifficultLevel::CASUAL || !ticker || ticker->isPause() ||
        ticker->isStop())
        return {};
    ticker->pauseTime();
    return ticker;
}

void releaseCountdownAfterTip(const std::weak_ptr<TimeManager>& held) {
    const auto ticker = held.lock();
    if (!ticker || ticker != Constants::timer || !ticker->isPause() || ticker->isStop()) return;
    // The last find holds the countdown until the level finishes.
    if (const BaseHO* level = BaseHO::instance(); level && level->everyItemFound()) return;
    ticker->resumeTime();
}

MessageTextScreeen::MessageTextScreeen(std::string_view title, std::string_view text, bool tutorial,
                                       std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)) {
    setName("MessageTextScreeen");
    const ScreenStyles& look = Constants::variant().screens;
    setTable("<data>\n" + assetXml("g", look.board, "", 512, 300) + "</data>");
    createScene();
    const std::uint32_t ink = look.ink;
    title_ = std::make_shared<Text>(title, look.titleFont, text.empty() ? 30 : 40, 560, ink);
    title_->setPosition(512 - 280, text.empty() ? 270 : 200);
    addChild(title_);
    if (!text.empty()) {
        text_ = std::make_shared<Text>(text, look.textFont, 26, 520, ink);
        text_->setPosition(512 - 260, 290);
        addChild(text_);
    }
    if (tutorial) {
        Constants::isTutorial = true;
        held_ = holdCountdownForTip();
    }
    coverScene(*this);
    setMouseChildren(false);
    // The board's own listener, removed when it closes.
    tap_ = addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { close(); });
}

MessageTextScreeen::~MessageTextScreeen() = default;

void closeTipBoard(BaseScene& board, runtime::ListenerId& tap,
                   const std::weak_ptr<TimeManager>& held) {
    (void)board.removeEventListener(tap);
    tap = 0;
    const auto keep = board.sharedAs<BaseScene>();
    board.destroy();
    releaseCountdownAfterTip(held);
    Constants::isTutorial = false;
}

void MessageTextScreeen::close() {
    closeTipBoard(*this, tap_, held_);
}

void MessageTextScreeen::destroy() {
    if (tap_ != 0) (void)removeEventListener(tap_);
    tap_ = 0;
    BaseScene::destroy();
}

}  // namespace engine
