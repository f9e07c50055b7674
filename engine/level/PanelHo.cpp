/*
 * Shows the items to find, the countdown, the score and the hint's cooldown. The constructor
 * builds the table's parts first, because the clock, buttons and recharge clip are then looked up
 * by part name, and adds the slots, countdown and score afterwards. A position in _placesArr is
 * the slot number that filling, flying and removing share, so erasing a slot renumbers those
 * behind it. The remaining seconds live in the timer text field, which each tick reads and a
 * hint's cost reduces. destroy also ends the timer shared through Constants.
 */
#include "engine/level/PanelHo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameMode.h"
#include "engine/core/GameVariant.h"
#include "engine/core/HoType.h"
#include "engine/level/TimeManager.h"
#include "engine/level/TimerTextField.h"
#include "runtime/display/Shape.h"
#include "runtime/text/TextFormat.h"
#include "runtime/time/Tween.h"

namespace engine {

namespace {

const PanelStyle& style() {
    return Constants::variant().panel;
}

// Pads the starting score: 0 shows as "00", 7 as "07", and 120 is unchanged. writeScore prints
// later values without padding.
std::string twoDigits(int score) {
    std::string s = std::to_string(score);
    return s.size() < 2 ? "0" + s : s;
}

void setPointer(runtime::DisplayObject& object, bool on) {
    object.setMouseEnabled(on);
    // A container's children have their own switch; without it they could still take clicks while
    // the container is off.
    if (auto* c = dynamic_cast<runtime::DisplayObjectContainer*>(&object)) c->setMouseChildren(on);
}

}  // namespace

PanelHo* PanelHo::_instance = nullptr;

PanelHo::PanelHo(std::uint32_t hoType, std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)), hoType_(hoType) {
    _instance = this;
    setName("PanelHo");
    setTable(style().table);
    createScene();
    layOutSlots();
    startCountdown();

    const bool arcade = Constants::gameMode == GameMode::ARCADE;
    // Each mode button carries one flag for arcade and one for the other modes; parts missing from
    // the table are skipped.
    for (const ModeButton& button : style().modeButtons)
        if (const auto p = part(button.part)) p->setVisible(arcade ? button.arcade : button.story);
    layOutScore();
    if (const auto clip = rechargeClip()) {
        const int start = Constants::rules().rechargeStartFrame;
        // A start frame of 0 means that the clip stays hidden at first instead of resting on a
        // frame.
        if (start > 0) {
            clip->gotoAndStop(start);
        } else {
            clip->setVisible(false);
        }
    }
}

PanelHo::~PanelHo() {
    *alive_ = false;
    // The tick listener captures this panel while the timer may outlive it, so it must be gone
    // before the panel is. destroy sets the id to 0, which makes this a no-op afterwards.
    if (tickListener_ != 0 && Constants::timer)
        (void)Constants::timer->removeEventListener(tickListener_);
    // A newer panel may have replaced this one as the instance and must keep its place.
    if (_instance == this) _instance = nullptr;
}

bool PanelHo::isWordPanel() const {
    return HoType::isWordType(hoType_);
}

runtime::Point PanelHo::slotPosition(std::uint32_t k) const {
    const PlayRules& rules = Constants::rules();
    if (isWordPanel() && rules.wordsStruck) {
        // Struck words fill columns of three from top to bottom: slot 4 is the second word of the
        // second column, at x = 260 + 250 = 510 and y = 518 + (emptyWordHeight_ + 20). The height
        // must have been measured first.
        return {260.0 + 250.0 * (k / 3), 518.0 + (k % 3) * (emptyWordHeight_ + 20)};
    }
    return {rules.slotX0 + rules.slotDx * k, isWordPanel() ? kWordY : kPictureY};
}

void PanelHo::layOutSlots() {
    const PanelStyle& s = style();
    const auto count = static_cast<std::uint32_t>(Constants::NUMBER_HO_ITEMS);
    const bool allShown = isWordPanel() && Constants::rules().wordsStruck;
    for (std::uint32_t k = 0; k < count; ++k) {
        std::shared_ptr<runtime::DisplayObject> slot;
        if (isWordPanel()) {
            auto field = std::make_shared<Text>("", s.wordFont, s.wordSize, s.wordWidth,
                                                s.wordColour, "center", true);
            // An empty field holds no line: its height is its gutters alone.
            if (k == 0) {
                // Measured on the first field, before its slotPosition call below, because the
                // struck layout spaces its rows by this height.
                emptyWordHeight_ = field->height() - field->textHeight();
                emptyWordWidth_ = field->width();
            }
            slot = field;
        } else {
            slot = std::make_shared<runtime::Sprite>();
        }
        slot->setName("slot" + std::to_string(k));
        slot->setMouseEnabled(false);
        const runtime::Point at = slotPosition(k);
        slot->setPosition(at.x, at.y);
        // Later slots wait unseen until setPanelItemOff moves them into the first three. A struck
        // list shows every slot at once, since its slots do not move up.
        if (k >= 3 && !allShown) {
            slot->setVisible(false);
            slot->setAlpha(0);
        }
        addChild(slot);
        _placesArr.push_back(slot);
    }
}

void PanelHo::startCountdown() {
    // Casual play has no countdown; a game with modes has one in arcade alone, and a game without
    // modes has one at every other difficulty.
    const bool countdown =
        Constants::difficultLevel != DifficultLevel::CASUAL &&
        (!Constants::settings().hasGameMode || Constants::gameMode == GameMode::ARCADE);
    const int total = Constants::GAME_TIME;
    const auto bar = part("MC_progress_bar");
    // Read before any tick narrows the bar, so that it holds the full width.
    if (bar) barWidth_ = bar->width();
    if (!countdown) {
        if (Constants::rules().countdown == CountdownDisplay::Bar) {
            for (const char* name : {"MC_progress_bar", "clock_bg", "timeBorder"})
                if (const auto p = part(name)) p->setVisible(false);
        }
        // timerTextField_ stays null from here, which turns onTick and chargeSeconds into no-ops.
        return;
    }
    Constants::timer = TimeManager::getInstance();
    Constants::timer->startTime();
    timerTextField_ = TimerTextField::create(total);
    // The field is not meant to be seen: it holds the remaining seconds, while the clock or bar
    // shows them.
    timerTextField_->setVisible(false);
    timerTextField_->setPosition(30, 542);
    addChild(timerTextField_);
    switch (Constants::rules().countdown) {
        case CountdownDisplay::Dial:
            if (bar) bar->setAlpha(1);
            if (const auto red = part("red_clock")) red->setAlpha(0);
            factor_ = total != 0 ? -360.0 / total : 0;
            break;
        case CountdownDisplay::Bar:
            if (bar) bar->setAlpha(1);
            // Width per second: a bar 300 wide over 600 seconds gives 0.5, so 200 seconds left
            // draw it 100 wide.
            factor_ = total != 0 ? barWidth_ / total : 0;
            break;
        case CountdownDisplay::QuarterDial:
            if (bar) bar->setAlpha(1);
            factor_ = total != 0 ? 90.0 / total : 0;
            break;
    }
    // The panel removes this listener in destroy and in its destructor.
    tickListener_ = Constants::timer->addEventListener(CustomEvents::TIME_TICK,
                                                       [this](runtime::Event&) { onTick(); });
}

double PanelHo::dialRotation(int s, int total) {
    // A zero total would divide by zero; 1 stands in for it.
    const double t = total != 0 ? total : 1;
    if (Constants::rules().countdown == CountdownDisplay::QuarterDial)
        return s > 0 ? -(90 - 90 * s / t) : -90;
    // Makes one full turn from -720 to -360, both of which look like 0: with a total of 600, 300
    // seconds left give -540, half a turn.
    return s > 0 ? -(360 + 360 * s / t) : -360;
}

double PanelHo::barFraction(int s, int total) {
    return s > 0 && total != 0 ? static_cast<double>(s) / total : 0;
}

void PanelHo::onTick() {
    if (!timerTextField_) return;
    const int s = timerTextField_->_sTime;
    const int total = Constants::GAME_TIME;
    const auto bar = part("MC_progress_bar");
    switch (Constants::rules().countdown) {
        case CountdownDisplay::Dial:
            if (bar) bar->setRotation(dialRotation(s, total));
            // The red clock fades in over the last seconds: starting from 0 and adding 0.07 per
            // tick, it is almost opaque after 14 ticks.
            if (s < 15)
                if (const auto red = part("red_clock")) red->setAlpha(red->alpha() + 0.07);
            break;
        case CountdownDisplay::Bar:
            // A hint's cost can push the seconds to -1, so anything not above zero draws an empty
            // bar.
            if (bar) bar->setWidth(s > 0 ? s * factor_ : 0);
            break;
        case CountdownDisplay::QuarterDial:
            if (bar) bar->setRotation(dialRotation(s, total));
            break;
    }
}

void PanelHo::layOutScore() {
    const PanelStyle& s = style();
    if (!s.labelText.empty()) {
        scoreLabel =
            std::make_shared<Text>(s.labelText, s.labelFont, s.labelSize, 1, s.scoreColour);
        scoreLabel->setName("scoreLabel");
        // The label's left edge, or its centre over the number.
        scoreLabel->setPosition(s.labelAt.x - (s.labelBeside ? 0 : scoreLabel->width() / 2),
                                s.labelAt.y);
        scoreLabel->setMouseEnabled(false);
        addChild(scoreLabel);
    }
    scoreTextField = std::make_shared<Text>("", s.scoreFont, s.scoreSize, 1, s.scoreColour);
    scoreTextField->setName("scoreTextField");
    scoreTextField->setMouseEnabled(false);
    scoreTextField->setPosition(s.scoreAt.x, s.scoreAt.y);
    showScore(twoDigits(Constants::scorePoints));
    addChild(scoreTextField);
}

void PanelHo::writeScore(int score) {
    if (scoreTextField) showScore(std::to_string(score));
}

void PanelHo::showScore(const std::string& digits) {
    scoreTextField->updateText(std::string(Constants::rules().scorePrefix) + digits);
    // A number beside its label grows away from it, never back over it.
    if (style().labelBeside) scoreTextField->setX(style().scoreAt.x);
}

PanelHo::Fit PanelHo::fitPicture(double w, double h) {
    Fit fit;
    if (Constants::rules().pictures == PanelPictures::HudSymbol) return fit;
    // A tall picture that exceeds the box's height is laid on its side. The swap makes the scaling
    // below work with the turned size.
    if (h > w && h > kPictureBoxH) {
        fit.rotation = -90;
        std::swap(w, h);
    }
    // An empty picture has no ratio to the box, and dividing by its size would fail.
    if (w <= 0 || h <= 0) return fit;
    if (Constants::rules().pictures == PanelPictures::FitInside) {
        // The 1.0 keeps small pictures from being enlarged. For a box of 100 by 50, a picture of
        // 200 by 60 gets min(1, 0.5, 0.83) = 0.5.
        fit.scale = std::min({1.0, kPictureBoxW / w, kPictureBoxH / h});
    } else if (w > h && w > kPictureBoxW) {
        // In this style a picture is scaled when it is both wider than high and wider than the
        // box; others keep the default scale.
        fit.scale = std::min(kPictureBoxW / w, kPictureBoxH / h);
    }
    return fit;
}

void PanelHo::addItem(std::string_view word, std::uint32_t slot) {
    if (slot >= _placesArr.size()) return;
    auto* field = dynamic_cast<Text*>(_placesArr[slot].get());
    if (!field) return;
    std::string text(word);
    // BaseHO::itemWord turns just the first underscore into a blank, so names with two arrive half
    // converted and get their proper spelling here.
    if (Constants::rules().pictures == PanelPictures::HudSymbol) {
        if (text == "fleur de_lis") text = "fleur-de-lis";
        if (text == "jack o_lantern") text = "jack-o'-lantern";
    }
    writeWord(*field, text);
}

// A fixed-width slot sets a word too wide for it smaller until it stands on one line clear of
// the slot's edges, that line kept at the middle of the row; a fitted field takes any word on
// one line.
void PanelHo::writeWord(Text& field, std::string_view word) const {
    field.updateText(word);
    const PanelStyle& s = style();
    if (s.wordWidth <= 1) return;
    // The line's metrics at full size are kept as the reference for centring the shrunken word.
    const auto full = field.getLineMetrics(0);
    const double room = field.fieldWidth() - 2 * (runtime::TextField::kGutter + kWordInset);
    double size = s.wordSize;
    // Both tests are needed: a wrapped word can have lines narrow enough for the room and still
    // stand on two of them. The size drops by one per pass and stops at kSmallestWord even if the
    // word still does not fit.
    while (size > kSmallestWord && (field.numLines() > 1 || field.textWidth() > room)) {
        runtime::TextFormat smaller;
        smaller.size = --size;
        field.setTextFormat(smaller);
    }
    const auto line = field.getLineMetrics(0);
    // Half the lost height moves the field down: a line shrunk from 30 to 20 high sits 5 lower,
    // and an unshrunk one stays at kWordY.
    field.setY(kWordY + (full && line ? (full->height - line->height) / 2 : 0));
}

void PanelHo::addItem(std::shared_ptr<runtime::DisplayObject> picture, std::uint32_t slot) {
    if (slot >= _placesArr.size() || !picture) return;
    auto* holder = dynamic_cast<runtime::DisplayObjectContainer*>(_placesArr[slot].get());
    if (!holder) return;
    picture->setMouseEnabled(false);
    // Measured before rotation and scale are set, because the fit is worked out from the picture's
    // untouched size.
    const Fit fit = fitPicture(picture->width(), picture->height());
    picture->setRotation(fit.rotation);
    picture->setScale(fit.scale);
    if (hoType_ == HoType::SHAPES)
        picture->setColorTransform(runtime::ColorTransform::fullTint(kSilhouette));
    // Centres the picture in a width of 196 that starts at 50: one 96 wide goes to 98 - 48 + 50 =
    // 100.
    if (Constants::rules().pictures == PanelPictures::HudSymbol)
        picture->setX(196.0 / 2 - picture->width() / 2 + 50);
    holder->addChild(std::move(picture));
}

// Replaces a slot's word during play, as when a taken anagram item reveals its name, and fits the
// new word to the slot. Bad slot numbers and picture slots are ignored.
void PanelHo::showWord(std::uint32_t slot, std::string_view word) {
    if (slot >= _placesArr.size()) return;
    if (auto* field = dynamic_cast<Text*>(_placesArr[slot].get())) writeWord(*field, word);
}

runtime::Point PanelHo::placePos(int slot) const {
    // An unknown slot sends the flight to the bottom centre of the scene.
    if (slot < 0 || static_cast<std::size_t>(slot) >= _placesArr.size())
        return {Constants::SCENE_WIDTH / 2, Constants::SCENE_HEIGHT};
    const auto& s = _placesArr[static_cast<std::size_t>(slot)];
    // The position is read live, so during a glide it is where the slot stands at that moment.
    // HoItem treats it as a root point, which relies on the panel's coordinates matching the
    // root's.
    return {s->x(), s->y()};
}

void PanelHo::setPanelItemOff(std::uint32_t slot) {
    if (slot >= _placesArr.size()) return;
    // A struck word keeps its slot, so the slot numbers stay as they are and nothing glides.
    if (isWordPanel() && Constants::rules().wordsStruck) {
        if (const auto* field = dynamic_cast<const Text*>(_placesArr[slot].get()))
            drawStrike(*field);
        return;
    }
    // A copy of the pointer, because the erase destroys the array's own element before removeChild
    // needs it.
    const auto gone = _placesArr[slot];
    // Every later slot drops by one: after slot 1 goes, old slot 3 becomes slot 2 and fades in
    // below. The _index values of the items are not changed here, so the caller has to keep them
    // in step.
    _placesArr.erase(_placesArr.begin() + slot);
    removeChild(gone);
    const bool fittedWords = isWordPanel() && style().wordWidth <= 1;
    for (std::uint32_t k = 0; k < _placesArr.size(); ++k) {
        const auto& s = _placesArr[k];
        double x = slotPosition(k).x;
        // A word fitted to its field stays centred where its empty field stood.
        if (fittedWords) x += (emptyWordWidth_ - s->width()) / 2;
        runtime::TweenVars glide;
        glide.props = {{"x", x}};
        runtime::Tween::to(s, kGlideSeconds, std::move(glide));
        if (k < 3) {
            // A tween of alpha alone would not show a slot whose visible flag is still off. For
            // slots already on show both steps change nothing.
            s->setVisible(true);
            runtime::TweenVars fade;
            fade.props = {{"alpha", 1}};
            runtime::Tween::to(s, kGlideSeconds, std::move(fade));
        }
    }
}

void PanelHo::drawStrike(const Text& field) {
    double y = 2;
    // The leading is left out so that the line crosses the letters: a height of 24 with a leading
    // of 2 gives 2 + 11 = 13.
    if (const auto m = field.getLineMetrics(0)) y += (m->height - m->leading) / 2;
    auto strike = std::make_shared<runtime::Shape>();
    strike->setName("strike");
    strike->graphics().lineStyle(3, kStrikeColour, 1);
    strike->graphics().moveTo(0, y);
    strike->graphics().lineTo(field.width(), y);
    strike->setPosition(field.x(), field.y() + 2);
    // The strike is a child of the panel placed over the field, so it would not follow the field
    // if that were moved later.
    addChild(strike);
}

std::shared_ptr<runtime::MovieClip> PanelHo::rechargeClip() const {
    // Null when the table has no such part or the part is not a movie clip; callers check for it.
    return std::dynamic_pointer_cast<runtime::MovieClip>(part("hint_UNACTIVE_btn"));
}

std::shared_ptr<runtime::DisplayObject> PanelHo::hintButton() const {
    return part("hint_btn");
}

// The button's own mouse flag is the readiness state: disableHint clears it and setHint sets it,
// with no second flag to keep in step.
bool PanelHo::hintReady() const {
    const auto button = hintButton();
    return button && button->mouseEnabled();
}

void PanelHo::tweenRecharge() {
    const auto clip = rechargeClip();
    if (!clip) return;
    std::weak_ptr<bool> alive = alive_;
    runtime::TweenVars vars;
    // The clip's frame is the cooldown's clock: it runs evenly to the end frame in hintDelay, and
    // its completion switches the hint back on.
    vars.props = {{"frame", Constants::rules().rechargeEndFrame}};
    vars.ease = runtime::Ease::Linear;
    vars.onComplete = [this, alive] {
        // The weak pointer expires with the panel, so a tween that finishes later does not touch
        // the destroyed object.
        if (!alive.expired()) setHint();
    };
    runtime::Tween::to(clip, Constants::hintDelay, std::move(vars));
}

void PanelHo::disableHint() {
    if (const auto clip = rechargeClip()) clip->gotoAndStop(1);
    if (const auto button = hintButton()) setPointer(*button, false);
    // With cooldownRestarts the clip is just shown here, and the recharge waits for enableHint;
    // otherwise it starts at once.
    if (Constants::rules().cooldownRestarts) {
        if (const auto clip = rechargeClip()) clip->setVisible(true);
    } else {
        tweenRecharge();
    }
    // Expert and normal play pay for the hint in seconds; other difficulties pay nothing.
    switch (Constants::difficultLevel) {
        case DifficultLevel::EXPERT:
            chargeSeconds(kHintCostExpert);
            break;
        case DifficultLevel::NORMAL:
            chargeSeconds(kHintCostNormal);
            break;
        default:
            break;
    }
}

// Starts the recharge from frame 1 and leaves the button off; setHint turns it on when the tween
// completes.
void PanelHo::enableHint() {
    if (const auto clip = rechargeClip()) clip->gotoAndStop(1);
    tweenRecharge();
}

void PanelHo::setHint() {
    if (const auto button = hintButton()) setPointer(*button, true);
    const auto clip = rechargeClip();
    if (!clip) return;
    // The finished clip is either hidden until the next hint or left to play on from the frame the
    // tween reached.
    if (Constants::rules().cooldownRestarts) {
        clip->setVisible(false);
    } else {
        clip->play();
    }
}

void PanelHo::chargeSeconds(int seconds) {
    // Without a countdown, or once the field has stopped listening, a hint costs no time.
    if (!timerTextField_ || !timerTextField_->listening()) return;
    // The floor is -1: with 3 seconds left, a cost of 10 gives -1 instead of -7.
    timerTextField_->_sTime = std::max(timerTextField_->_sTime - seconds, -1);
}

void PanelHo::animScoreFieldUp() {
    if (!scoreTextField) return;
    // The callback holds the field weakly, so a panel destroyed halfway through the pulse does not
    // get the return tween.
    std::weak_ptr<Text> weak = scoreTextField;
    runtime::TweenVars up;
    up.props = {{"scaleX", 1.2}, {"scaleY", 1.2}};
    up.onComplete = [weak] {
        const auto field = weak.lock();
        if (!field) return;
        runtime::TweenVars down;
        down.props = {{"scaleX", 1}, {"scaleY", 1}};
        runtime::Tween::to(field, 0.4, std::move(down));
    };
    runtime::Tween::to(scoreTextField, 0.4, std::move(up));
}

void PanelHo::btnClick(runtime::Event& event) {
    sendButtonPayload(event);
}

void PanelHo::destroy() {
    // This ends the timer held in Constants for everyone, so an old panel has to be destroyed
    // before the next one starts its countdown.
    if (Constants::timer) {
        if (tickListener_ != 0) (void)Constants::timer->removeEventListener(tickListener_);
        tickListener_ = 0;
        Constants::timer->destroy();
        Constants::timer.reset();
    }
    if (scoreTextField) runtime::Tween::killTweensOf(scoreTextField.get());
    for (const auto& s : _placesArr) runtime::Tween::killTweensOf(s.get());
    // The clip is looked up among the scene's parts, so its tween is killed before
    // BaseScene::destroy takes the scene down.
    if (const auto clip = rechargeClip()) runtime::Tween::killTweensOf(clip.get());
    *alive_ = false;
    if (_instance == this) _instance = nullptr;
    BaseScene::destroy();
}

}  // namespace engine
