/*
 * Builds a tip board that shrinks to fit its wrapped texts and can pause the level countdown while
 * it is up. The constructor measures the texts at trial scales, places them and, for a tutorial,
 * takes a hold on the countdown. A click then runs closeTipBoard, which destroys the board before
 * it releases that hold. The scale, hold and close helpers do not depend on this class, and MsgBox
 * uses them too.
 */
#include "engine/screens/MessageTextScreeen.h"

#include <algorithm>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameVariant.h"
#include "engine/level/BaseHO.h"
#include "engine/level/TimeManager.h"
#include "engine/screens/DialogScreen.h"
#include "runtime/events/MouseEvent.h"

namespace engine {

// The empty result tells the release that there is nothing to resume, so a second tip cannot end a
// pause that the first one took. The pointer is weak so that an open board does not keep a
// finished level's timer alive.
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
    // A timer that has since been replaced or stopped must not be set running again, hence the
    // comparison with the current one.
    if (!ticker || ticker != Constants::timer || !ticker->isPause() || ticker->isStop()) return;
    // The last find holds the countdown until the level finishes.
    if (const BaseHO* level = BaseHO::instance(); level && level->everyItemFound()) return;
    ticker->resumeTime();
}

double boardScaleFor(double w, double h, double side, double end, double least,
                     const std::function<double(double)>& heightAt) {
    // With a 640 x 460 board, side 40 and end 36, scale 0.6 wraps the texts to 304 and leaves 204
    // for their height; taller content is tried at 0.65, with 336 and 227. If no step fits, the
    // full size is used without measuring.
    for (double s = least; s < 1; s += 0.05)
        if (heightAt(s * w - 2 * side) <= s * h - 2 * end) return s;
    return 1;
}

MessageTextScreeen::MessageTextScreeen(std::string_view title, std::string_view text, bool tutorial,
                                       std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)) {
    setName("MessageTextScreeen");
    const ScreenStyles& look = Constants::variant().screens;
    setTable("<data>\n" + assetXml("g", look.board, "", 512, 300) + "</data>");
    createScene();
    // The board is drawn as small as its texts allow, so that a tip leaves the scene and the
    // item panel in view.
    const auto board = part(look.board);
    const runtime::Rectangle box =
        board ? board->getBounds(board.get()) : runtime::Rectangle{0, 0, 640, 460};
    const std::uint32_t ink = look.ink;
    const unsigned titleSize = text.empty() ? 30 : 40;
    constexpr double kGap = 20;
    // Each call replaces title_ and text_, so the last call decides which texts stay on the board.
    const auto build = [&](double width) {
        const auto w = static_cast<unsigned>(std::max(20.0, width));
        title_ = std::make_shared<Text>(title, look.titleFont, titleSize, w, ink);
        if (!text.empty()) text_ = std::make_shared<Text>(text, look.textFont, 26, w, ink);
        return title_->height() + (text_ ? kGap + text_->height() : 0);
    };
    constexpr double kSide = 40, kEnd = 36;
    const double scale = boardScaleFor(box.width, box.height, kSide, kEnd, 0.6, build);
    if (board) board->setScale(scale);
    const double width = scale * box.width - 2 * kSide;
    // Building again at the chosen width leaves the right texts in place, also when the search
    // ended at 1 without trying it. Content 100 high then starts at y 250.
    const double top = 300 - build(width) / 2;
    title_->setPosition(512 - width / 2, top);
    addChild(title_);
    if (text_) {
        text_->setPosition(512 - width / 2, top + title_->height() + kGap);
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
    // Destroying the board may drop its last owner, and held refers to a member of it, so this
    // reference keeps both valid until the release is done.
    const auto keep = board.sharedAs<BaseScene>();
    board.destroy();
    releaseCountdownAfterTip(held);
    Constants::isTutorial = false;
}

void MessageTextScreeen::close() {
    closeTipBoard(*this, tap_, held_);
}

// After a tap tap_ is already 0 and the listener is not removed twice. Calling this directly
// leaves the countdown hold alone, since close is what releases it.
void MessageTextScreeen::destroy() {
    if (tap_ != 0) (void)removeEventListener(tap_);
    tap_ = 0;
    BaseScene::destroy();
}

}  // namespace engine
