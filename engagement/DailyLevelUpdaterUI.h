#pragma once
// The daily-level update screen: a background, a progress bar and a skip button laid out on
// the 600 x 1024 portrait design stage. A tap on the skip button dispatches EVENT_SKIP.
#include <memory>

#include "runtime/display/Sprite.h"

namespace runtime {
class Shape;
}

namespace engagement {

class DailyLevelUpdaterUI : public runtime::Sprite {
  public:
    static constexpr const char* EVENT_SKIP = "skip";
    static constexpr double BUTTON_X = 415;
    static constexpr double BUTTON_Y = 748;
    static constexpr double PROGRESSBAR_X = 117;
    static constexpr double PROGRESSBAR_Y = 753;
    static constexpr double PROGRESSBAR_W = 288;
    static constexpr double PROGRESSBAR_H = 33;

    DailyLevelUpdaterUI();

    // Fits the 600 x 1024 design into a stage of that size, centred, the background widened
    // to cover all of it: on a landscape stage the bar and the button would lie below its edge.
    void fitTo(double stageWidth, double stageHeight);
    // progress from 0 to 1.
    void setProgress(double progress);
    double progress() const { return progress_; }
    // Detaches the skip handler, removes the parts and leaves the stage.
    void destroy();
    const std::shared_ptr<runtime::Sprite>& skipButton() const { return skip_; }

  private:
    void drawBackground(double x, double y, double width, double height);

    std::shared_ptr<runtime::Shape> background_;
    std::shared_ptr<runtime::Shape> bar_;
    std::shared_ptr<runtime::Sprite> skip_;
    double progress_ = 0;
};

}  // namespace engagement
