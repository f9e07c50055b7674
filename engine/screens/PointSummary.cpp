/*
 * Animates the result of a scene play in two phases: the seconds left turn into points, then the
 * points move one by one into the total. The constructor works back from the saved total to the
 * number the count must start from, builds the texts and schedules the first step. Each step
 * changes the numbers, refreshes their fields and schedules the next one, so there is at most one
 * delayed call, kept in pending_. The saved record is read but not changed by the count.
 */
#include "engine/screens/PointSummary.h"

#include <cstdio>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameVariant.h"
#include "engine/flow/BaseController.h"
#include "engine/flow/FlowRules.h"
#include "engine/level/BaseHO.h"
#include "engine/level/PanelHo.h"
#include "engine/level/TimerTextField.h"
#include "engine/screens/DialogScreen.h"

namespace engine {

namespace {

// Left edge of the values when labels stand beside them; the labels end at 500, which leaves a gap
// of 30.
constexpr double kValueX = 530;

const SummaryStyle& style() {
    return Constants::variant().screens.summary;
}

bool rowsWithLabels() {
    return style().labelsBeside;
}

// The colour is passed as 0 because place sets the real ink when it adds the text.
std::shared_ptr<Text> field(std::string_view text, std::string_view font, unsigned size, bool bold,
                            double scale, unsigned width = 1, std::string align = "center") {
    auto t = std::make_shared<Text>(text, font, size, width, 0, std::move(align), bold);
    t->setScale(scale);
    t->setMouseEnabled(false);
    return t;
}

}  // namespace

std::string PointSummary::formatTime(int s) {
    // 125 seconds give 02:05. Negative counts show as 00:00, and the minutes wrap at an hour, so
    // 3600 also shows 00:00.
    const int shown = s < 0 ? 0 : s;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", (shown / 60) % 60, shown % 60);
    return buffer;
}

PointSummary::PointSummary(int itemScore, std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)) {
    setName("PointSummary");
    score = itemScore;
    const bool timed = Constants::difficultLevel != DifficultLevel::CASUAL;
    if (timed) {
        const BaseHO* level = BaseHO::instance();
        const TimerTextField* counter =
            level && level->_panel ? level->_panel->timerTextField() : nullptr;
        // The bonus the score got: never a negative count of seconds.
        seconds = bonusSeconds(counter ? counter->_sTime : -1);
        Constants::isTutorial = true;
    }
    const BaseController* c = BaseController::instance();
    const std::int64_t total = c && c->gameInfo ? c->gameInfo->getTotalScore() : 0;
    // What the count adds comes off the saved total; the rest of a larger bonus is in it.
    const std::int64_t start = total - score - std::int64_t{kPointsPerSecond} * seconds;
    // With a saved total of 500, a score of 40 and 30 seconds, the count starts at 500 - 40 - 60 =
    // 400 and the two phases add the 100 back. The sum is signed and 64 bits wide so that a
    // negative result can be seen and set to 0 before the unsigned conversion.
    totalScore = static_cast<std::uint32_t>(start < 0 ? 0 : start);
    setTable("<data>\n" + assetXml("g", Constants::variant().screens.board, "", 512, 300) +
             assetXml("sb_btn", "ContinueBtn", "", 512, style().buttonY) + "</data>");
    createScene();
    // Must come before buildTexts, which puts timeText into the time row.
    timeText = formatTime(seconds);
    buildTexts(timed, itemScore);
    schedule(kFirstStep, &PointSummary::animScore);
}

PointSummary::~PointSummary() {
    if (pending_ != 0) (void)runtime::Tween::kill(pending_);
}

void PointSummary::buildTexts(bool timed, int startScore) {
    const ScreenStyles& r = Constants::variant().screens;
    const SummaryStyle& at = r.summary;
    const std::uint32_t ink = r.ink;
    // Null texts are skipped, which lets the untimed case pass its missing time label and value.
    // With rightEdge, x is where the text ends: 120 wide at 500, it starts at 380.
    const auto place = [&](const std::shared_ptr<Text>& t, double x, double y, bool rightEdge) {
        if (!t) return;
        t->setTextColor(ink);
        const double w = t->width();
        t->setPosition(rightEdge ? x - w : x, y);
        addChild(t);
    };
    const std::string timeLabel(at.timeLabel), scoreLabel(at.scoreLabel), totalLabel(at.totalLabel);
    // A face may be drawn large and shown smaller, so that its size stays as designed.
    tf1 = field(at.title, r.titleFont, at.titleSize, at.titleBold, at.titleScale, at.titleWidth);
    place(tf1, 512 - tf1->width() / 2, at.titleY, false);
    if (!rowsWithLabels()) {
        const auto row = [&](const std::string& text) {
            return field(text, r.titleFont, at.labelSize, at.labelBold, at.labelScale);
        };
        if (timed) tf2 = row(timeLabel + timeText);
        tf3 = row(scoreLabel + std::to_string(score));
        tf4 = row(totalLabel + std::to_string(totalScore));
        if (tf2) place(tf2, 512 - tf2->width() / 2, at.timeY, false);
        place(tf3, 512 - tf3->width() / 2, at.scoreY, false);
        place(tf4, 512 - tf4->width() / 2, at.totalY, false);
        // In this layout label1, label2 and label3 stay null, and so do the pointers that
        // scoreLabel() and totalLabel() return.
        return;
    }
    const auto label = [&](const std::string& text) {
        return field(text, r.titleFont, at.labelSize, at.labelBold, at.labelScale, 1, "right");
    };
    if (timed) label1 = label(timeLabel);
    // These numbers are the starting amounts and stay as they are; the counting shows in the value
    // fields beside them.
    label2 = label(scoreLabel + std::to_string(startScore));
    label3 = label(totalLabel + std::to_string(totalScore));
    place(label1, 500, at.timeY, true);
    place(label2, 500, at.scoreY, true);
    place(label3, 500, at.totalY, true);
    const auto value = [&] {
        return field("", r.valueFont, at.valueSize, true, at.valueScale, 1, "left");
    };
    // The values start empty and are filled by the first step that shows them, so the total's
    // value appears when the second phase begins.
    if (timed) tf2 = value();
    tf3 = value();
    tf4 = value();
    place(tf2, kValueX, at.timeY, false);
    place(tf3, kValueX, at.scoreY, false);
    place(tf4, kValueX, at.totalY, false);
}

void PointSummary::schedule(double delay, void (PointSummary::*step)()) {
    // destroy and the destructor cancel the pending call, so `this` is alive when it runs.
    pending_ = runtime::Tween::delayedCall(delay, [this, step] {
        // Cleared before the step runs, because the step may store a new id here. If it schedules
        // nothing, the 0 remains and counting() turns false.
        pending_ = 0;
        (this->*step)();
    });
}

namespace {

// Values keep their left edge beside the labels; rows stay centred.
void show(Text& field, const std::string& text) {
    // The text is changed first, since centring a row needs its new width.
    field.updateText(text);
    field.setX(rowsWithLabels() ? kValueX : 512 - field.width() / 2);
}

}  // namespace

void PointSummary::showTime() {
    if (!tf2) return;
    show(*tf2, rowsWithLabels() ? timeText : std::string(style().timeLabel) + timeText);
}

void PointSummary::showScore() {
    const std::string n = std::to_string(score);
    show(*tf3, rowsWithLabels() ? n : std::string(style().scoreLabel) + n);
}

void PointSummary::showTotal() {
    const std::string n = std::to_string(totalScore);
    show(*tf4, rowsWithLabels() ? n : std::string(style().totalLabel) + n);
}

void PointSummary::animScore() {
    // Each call turns one second into points: 3 seconds and a score of 40 run through 42, 44 and
    // 46. Once no seconds are left, or at once when there were none, the same call goes on to the
    // total.
    if (seconds > 0) {
        --seconds;
        minutes = seconds / 60;
        timeText = formatTime(seconds);
        score += kPointsPerSecond;
        showTime();
        showScore();
        schedule(kTimeStep, &PointSummary::animScore);
        return;
    }
    animTotalScore();
}

void PointSummary::animTotalScore() {
    // Reaching 0 schedules nothing more and ends the animation. Each step moves one point, so
    // score and total keep the same sum: 46 and 400 end as 0 and 446.
    if (score <= 0) return;
    --score;
    ++totalScore;
    showScore();
    showTotal();
    schedule(kTotalStep, &PointSummary::animTotalScore);
}

void PointSummary::btnClick(runtime::Event& event) {
    // The click does not stop the count, which goes on until destroy or the destructor kills the
    // pending call.
    sendButtonPayload(event);
}

void PointSummary::destroy() {
    if (pending_ != 0) (void)runtime::Tween::kill(pending_);
    // Cleared so that the destructor does not kill the same call again and counting() reports
    // false.
    pending_ = 0;
    BaseScene::destroy();
}

}  // namespace engine
