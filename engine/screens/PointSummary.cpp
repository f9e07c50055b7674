#include "engine/screens/PointSummary.h"

#include <cstdio>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/flow/BaseController.h"
#include "engine/flow/FlowRules.h"
#include "engine/level/BaseHO.h"
#include "engine/level/PanelHo.h"
#include "engine/level/TimerTextField.h"
#include "engine/screens/DialogScreen.h"

namespace engine {

namespace {

constexpr double kValueX = 530;

bool rowsWithLabels() {
    return Constants::variant() != GameVariant::C;
}

struct Layout {
    double titleY, timeY, scoreY, totalY, buttonY;
};

Layout layout() {
    switch (Constants::variant()) {
        case GameVariant::B:
            return {56, 254, 318, 382, 476};
        case GameVariant::C:
            return {110, 200, 256, 312, 430};
        case GameVariant::A:
            break;
    }
    return {88, 222, 282, 342, 462};
}

std::shared_ptr<Text> field(std::string_view text, std::string_view font, unsigned size, bool bold,
                            double scale, unsigned width = 1, std::string align = "center") {
    auto t = std::make_shared<Text>(text, font, size, width, 0, std::move(align), bold);
    t->setScale(scale);
    t->setMouseEnabled(false);
    return t;
}

}  // namespace

std::string PointSummary::formatTime(int s) {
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
    totalScore = static_cast<std::uint32_t>(start < 0 ? 0 : start);
    const bool b = Constants::variant() == GameVariant::B;
    const Layout at = layout();
    setTable("<data>\n" + assetXml("g", b ? "msg_deco" : "tutorial", "", 512, 300) +
             assetXml("sb_btn", "ContinueBtn", "", 512, at.buttonY) + "</data>");
    createScene();
    timeText = formatTime(seconds);
    buildTexts(timed, itemScore);
    schedule(kFirstStep, &PointSummary::animScore);
}

PointSummary::~PointSummary() {
    if (pending_ != 0) (void)runtime::Tween::kill(pending_);
}

void PointSummary::buildTexts(bool timed, int startScore) {
    const FlowRules& r = flowRules();
    const Layout at = layout();
    const std::uint32_t ink = Constants::variant() == GameVariant::B ? r.light : r.ink;
    const auto place = [&](const std::shared_ptr<Text>& t, double x, double y, bool rightEdge) {
        if (!t) return;
        t->setTextColor(ink);
        const double w = t->width();
        t->setPosition(rightEdge ? x - w : x, y);
        addChild(t);
    };
    if (!rowsWithLabels()) {
        tf1 = field("YOUR SCORE", r.titleFont, 34, true, 1);
        if (timed) tf2 = field("TIME: " + timeText, r.titleFont, 26, true, 1);
        tf3 = field("SCORE: " + std::to_string(score), r.titleFont, 26, true, 1);
        tf4 = field("TOTAL: " + std::to_string(totalScore), r.titleFont, 26, true, 1);
        place(tf1, 512 - tf1->width() / 2, at.titleY, false);
        if (tf2) place(tf2, 512 - tf2->width() / 2, at.timeY, false);
        place(tf3, 512 - tf3->width() / 2, at.scoreY, false);
        place(tf4, 512 - tf4->width() / 2, at.totalY, false);
        return;
    }
    const bool a = Constants::variant() == GameVariant::A;
    // Game A's faces are drawn large and shown smaller, so that their sizes stay as designed.
    const double titleScale = a ? 0.5 : 1, labelScale = a ? 0.3 : 1, valueScale = a ? 0.6 : 1;
    tf1 = field("Your score", r.titleFont, a ? 87 : 70, !a, titleScale, a ? 310 : 271);
    place(tf1, 512 - tf1->width() / 2, at.titleY, false);
    const unsigned labelSize = a ? 120 : 40, valueSize = a ? 60 : 40;
    if (timed) label1 = field("Time", r.titleFont, labelSize, !a, labelScale, 1, "right");
    label2 = field("Score: " + std::to_string(startScore), r.titleFont, labelSize, !a, labelScale,
                   1, "right");
    label3 = field("Total: " + std::to_string(totalScore), r.titleFont, labelSize, !a, labelScale,
                   1, "right");
    place(label1, 500, at.timeY, true);
    place(label2, 500, at.scoreY, true);
    place(label3, 500, at.totalY, true);
    if (timed) tf2 = field("", r.valueFont, valueSize, true, valueScale, 1, "left");
    tf3 = field("", r.valueFont, valueSize, true, valueScale, 1, "left");
    tf4 = field("", r.valueFont, valueSize, true, valueScale, 1, "left");
    place(tf2, kValueX, at.timeY, false);
    place(tf3, kValueX, at.scoreY, false);
    place(tf4, kValueX, at.totalY, false);
}

void PointSummary::schedule(double delay, void (PointSummary::*step)()) {
    // destroy and the destructor cancel the pending call, so `this` is alive when it runs.
    pending_ = runtime::Tween::delayedCall(delay, [this, step] {
        pending_ = 0;
        (this->*step)();
    });
}

namespace {

// Values keep their left edge beside the labels (games A and B); game C's rows stay centred.
void show(Text& field, const std::string& text) {
    field.updateText(text);
    field.setX(rowsWithLabels() ? kValueX : 512 - field.width() / 2);
}

}  // namespace

void PointSummary::showTime() {
    if (!tf2) return;
    show(*tf2, rowsWithLabels() ? timeText : "TIME: " + timeText);
}

void PointSummary::showScore() {
    show(*tf3, rowsWithLabels() ? std::to_string(score) : "SCORE: " + std::to_string(score));
}

void PointSummary::showTotal() {
    show(*tf4,
         rowsWithLabels() ? std::to_string(totalScore) : "TOTAL: " + std::to_string(totalScore));
}

void PointSummary::animScore() {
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
    if (score <= 0) return;
    --score;
    ++totalScore;
    showScore();
    showTotal();
    schedule(kTotalStep, &PointSummary::animTotalScore);
}

void PointSummary::btnClick(runtime::Event& event) {
    sendButtonPayload(event);
}

void PointSummary::destroy() {
    if (pending_ != 0) (void)runtime::Tween::kill(pending_);
    pending_ = 0;
    BaseScene::destroy();
}

}  // namespace engine
