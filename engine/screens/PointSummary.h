#pragma once
// The point summary of a finished arcade scene play: the time that was left (outside
// CASUAL), the scene play's score and the run's total. It counts the seconds into the score
// at 2 points a second whatever the difficulty, then the score point by point into the total,
// which ends at the total the record holds. Its one button ("ContinueBtn", payload "") closes it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"
#include "runtime/time/Tween.h"

namespace engine {

class PointSummary : public BaseScene {
  public:
    static constexpr double kFirstStep = 0.2;
    static constexpr double kTimeStep = 0.03;
    static constexpr double kTotalStep = 0.01;
    static constexpr int kPointsPerSecond = 2;

    // itemScore: the scene play's score before its time bonus. Outside CASUAL the finished
    // level must still exist: the seconds left come from its countdown.
    explicit PointSummary(int itemScore,
                          std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~PointSummary() override;

    void destroy() override;

    int score = 0;
    int seconds = 0;
    int minutes = 0;
    std::string timeText;
    std::uint32_t totalScore = 0;

    // "mm:ss" of a count of seconds.
    static std::string formatTime(int seconds);
    bool counting() const { return pending_ != 0; }
    // The texts: title, time (null on CASUAL), score and total values (with labels beside
    // them) or rows.
    const std::shared_ptr<Text>& timeValue() const { return tf2; }
    const std::shared_ptr<Text>& scoreValue() const { return tf3; }
    const std::shared_ptr<Text>& totalValue() const { return tf4; }
    const std::shared_ptr<Text>& scoreLabel() const { return label2; }
    const std::shared_ptr<Text>& totalLabel() const { return label3; }

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    void buildTexts(bool timed, int startScore);
    void animScore();
    void animTotalScore();
    void showTime();
    void showScore();
    void showTotal();
    void schedule(double seconds, void (PointSummary::*step)());

    std::shared_ptr<Text> tf1, tf2, tf3, tf4;
    std::shared_ptr<Text> label1, label2, label3;
    runtime::TweenId pending_ = 0;
};

}  // namespace engine
