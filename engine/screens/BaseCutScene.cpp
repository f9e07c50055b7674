/*
 * Plays a chapter of dialogue line by line in one of two layouts, chosen at construction by the
 * variant's intro setting. playDialog shows the line at _dialogStep, and btnClick moves on from
 * there until the chapter ends and CUTSCENE_FINISHED goes out. The intro layout animates its
 * pieces when shown and puts them back when hidden; the other reads a two-character tag from each
 * line to size its portraits. Both start their tweens through tweenTo, which records the ids so
 * that they can be stopped before the scene goes.
 */
#include "engine/screens/BaseCutScene.h"

#include <algorithm>

#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/GameVariant.h"
#include "engine/flow/BaseController.h"
#include "engine/screens/DialogScreen.h"
#include "runtime/core/Log.h"

namespace engine {

namespace {

// Heights of the intro's text panel: it starts at 648, overshoots to 444 and settles at 478.
constexpr double kPanelHidden = 648;
constexpr double kPanelHigh = 444;
constexpr double kPanelRest = 478;
// The line on the panel's left, the continue button in its lower right corner, apart.
constexpr double kLineX = 100;
constexpr unsigned kLineWidth = 660;
constexpr double kContinueX = 866;

// The caller's table wins, then the controller's flow content, then an empty table. That last one
// is static so that the returned reference stays valid.
const Dialogues& dialoguesOf(const Dialogues* given) {
    static const Dialogues none;
    if (given) return *given;
    if (const BaseController* c = BaseController::instance(); c && c->flowContent())
        return c->flowContent()->dialogues;
    return none;
}

// The names matter beyond this table: the animation code fetches the pieces through part() under
// them, with "0" for the continue button.
std::string tableOf(bool intro) {
    if (intro)
        return assetXml("g", "dialog_bg", "", 0, 0) + assetXml("g", "postac", "", 250, 250) +
               assetXml("g", "text_bg", "", 512, kPanelRest) + assetXml("g", "black", "", 0, 0) +
               assetXml("sb_btn", "butt_continue", "0", kContinueX, 536);
    return assetXml("g", "dialog_bg", "", 0, 0) + assetXml("g", "w2", "", 270, 250, 0.75) +
           assetXml("g", "phone", "", 770, 240) + assetXml("g", "podtekst", "", 512, 492) +
           assetXml("sb_btn", "butt_continue", "0", kContinueX, 536);
}

}  // namespace

BaseCutScene::BaseCutScene(const Dialogues* dialogues,
                           std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)),
      dialogsArr(dialoguesOf(dialogues)),
      intro_(Constants::variant().screens.cutScene.intro) {
    setName("BaseCutScene");
    setTable("<data>\n" + tableOf(intro_) + "</data>");
    if (intro_)
        if (const auto b = part("0")) b->setAlpha(0);
    createScene();
    if (intro_)
        if (const auto b = part("0")) b->setAlpha(0);
    const CutSceneStyle& look = Constants::variant().screens.cutScene;
    tf_1 = std::make_shared<Text>("", look.lineFont, look.lineSize, kLineWidth, look.lineColour);
    if (intro_) {
        // Placed to suit the panel at rest, 478 - 62 = 416, because the line stays hidden until
        // the panel has settled.
        tf_1->setPosition(kLineX, kPanelRest - 62);
        tf_1->setVisible(false);
    } else {
        tf_1->setPosition(kLineX, 442);
    }
    tf_1->setMouseEnabled(false);
    addChild(tf_1);
    if (dialogsArr.empty()) runtime::logError("BaseCutScene", "the story has no dialogue");
}

// The intro's completion callback holds a plain pointer to this object, so no tween may outlive
// it.
BaseCutScene::~BaseCutScene() {
    stopTweens();
}

const std::vector<std::string_view>& BaseCutScene::chapter() const {
    static const std::vector<std::string_view> none;
    // Has to come before the index below, since size() - 1 would wrap around on an empty table. An
    // empty chapter makes showLine clear the text and the first btnClick finish the scene.
    if (dialogsArr.empty()) return none;
    // A chapter index past the table reads its last chapter, never beyond the list.
    return dialogsArr[std::min<std::size_t>(_currentDialog, dialogsArr.size() - 1)];
}

void BaseCutScene::showDialogScene() {
    setVisible(true);
    if (intro_) playIntro();
}

void BaseCutScene::hideDialogScene() {
    setVisible(false);
    if (intro_) resetIntro();
}

void BaseCutScene::playDialog() {
    showLine();
}

void BaseCutScene::showLine() {
    const auto& lines = chapter();
    if (_dialogStep >= lines.size()) {
        tf_1->updateText("");
        return;
    }
    std::string_view text = lines[_dialogStep];
    // In this layout a line must begin with its tag, because two characters are cut off whatever
    // they are: "V:Hello" sizes the portraits for "V:" and shows "Hello". The min covers a line
    // shorter than that.
    if (!intro_) {
        sizePortraits(text.substr(0, 2));
        text.remove_prefix(std::min<std::size_t>(2, text.size()));
    }
    tf_1->updateText(text);
    // Centres the line on x 512, after the update because the width depends on the text: a width
    // of 300 gives x 362.
    tf_1->setX(512 - tf_1->width() / 2);
}

void BaseCutScene::btnClick(runtime::Event&) {
    ++_dialogStep;
    if (_dialogStep >= chapter().size()) {
        // Rewound before the event goes out, so a listener that starts the next dialogue at once
        // begins with its first line.
        _dialogStep = 0;
        CustomEvents done(CustomEvents::CUTSCENE_FINISHED);
        dispatchEvent(done);
        return;
    }
    showLine();
}

// A missing target is skipped, and then its completion callback does not run either.
void BaseCutScene::tweenTo(const std::shared_ptr<runtime::DisplayObject>& target, double delay,
                           double seconds, std::map<std::string, double> props,
                           std::function<void()> then) {
    if (!target) return;
    runtime::TweenVars vars;
    vars.props = std::move(props);
    vars.delay = delay;
    vars.onComplete = std::move(then);
    // Ids of finished tweens stay in the list until stopTweens, which ignores what kill returns
    // for them.
    tweens_.push_back(runtime::Tween::to(target, seconds, std::move(vars)));
}

void BaseCutScene::stopTweens() {
    for (const runtime::TweenId id : tweens_) (void)runtime::Tween::kill(id);
    tweens_.clear();
}

// From the call: 0-0.2 s the cover fades out; 0.2-0.9 s the portrait grows to 1.3; 0.7-1.2 s
// the text panel rises to 444, 1.2-1.6 s it settles at 478; then the button and the text.
void BaseCutScene::playIntro() {
    // Gives a replay the same starting state and stops an earlier run's tweens from competing with
    // the new ones.
    resetIntro();
    tweenTo(part("black"), 0, 0.2, {{"alpha", 0}}, nullptr);
    tweenTo(part("postac"), 0.2, 0.7, {{"scaleX", 1.3}, {"scaleY", 1.3}}, nullptr);
    tweenTo(part("text_bg"), 0.7, 0.5, {{"y", kPanelHigh}}, nullptr);
    auto* self = this;  // the tweens are killed before the player goes
    // Starts at 1.2 s, just when the rise ends (0.7 + 0.5), so the two tweens do not drive y at
    // the same time.
    tweenTo(part("text_bg"), 1.2, 0.4, {{"y", kPanelRest}}, [self] {
        if (const auto b = self->part("0")) b->setAlpha(1);
        self->tf_1->setVisible(true);
    });
}

void BaseCutScene::resetIntro() {
    // Comes first, or a running tween could overwrite the values set below.
    stopTweens();
    if (const auto c = part("black")) c->setAlpha(1);
    if (const auto p = part("postac")) p->setScale(1);
    if (const auto t = part("text_bg")) t->setY(kPanelHidden);
    if (const auto b = part("0")) b->setAlpha(0);
    tf_1->setVisible(false);
}

// "V:" shows the w2 portrait at full size and the phone small, and "B:" the reverse. With any
// other tag the phone is hidden and w2 goes to full size.
void BaseCutScene::sizePortraits(std::string_view tag) {
    const auto who = part("w2");
    const auto phone = part("phone");
    const auto size = [this](const std::shared_ptr<runtime::DisplayObject>& o, double s) {
        if (!o) return;
        // Quick clicks can arrive while the last resize still runs, and two tweens would then pull
        // the scale in different directions.
        runtime::Tween::killTweensOf(o.get());
        tweenTo(o, 0, kPortraitSeconds, {{"scaleX", s}, {"scaleY", s}}, nullptr);
    };
    if (tag == "V:" || tag == "B:") {
        if (phone) phone->setVisible(true);
        size(who, tag == "V:" ? 1 : kSmall);
        size(phone, tag == "V:" ? kSmall : 1);
        return;
    }
    if (phone) phone->setVisible(false);
    size(who, 1);
}

void BaseCutScene::destroy() {
    // The tweens act on the scene's pieces, so they are stopped before the base class takes the
    // scene down.
    stopTweens();
    BaseScene::destroy();
}

}  // namespace engine
