#pragma once
// The message board of the games with dialog screens: a title and, when not empty, a text below
// it on the game's board. With the tutorial flag it holds a running countdown while it shows. A tap
// anywhere on it closes it and lets go of the pause it took.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"

namespace engine {

class TimeManager;

// The name is fixed as written (three e's); do not correct it.
class MessageTextScreeen : public BaseScene {
  public:
    MessageTextScreeen(std::string_view title, std::string_view text = "", bool tutorial = false,
                       std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~MessageTextScreeen() override;

    void destroy() override;

  private:
    void close();

    std::shared_ptr<Text> title_;
    std::shared_ptr<Text> text_;
    runtime::ListenerId tap_ = 0;
    std::weak_ptr<TimeManager> held_;
};

// A tip's hold on the countdown: outside CASUAL a running countdown is paused, and the ticker
// so paused is given back (none when the tip paused nothing). The release resumes only that
// pause: not a countdown that something else had stopped before the tip came up, and not
// once every item of the level has been found (the last find holds it to the finish).
std::weak_ptr<TimeManager> holdCountdownForTip();
void releaseCountdownAfterTip(const std::weak_ptr<TimeManager>& held);
// The least scale, from `least` up to 1 in steps of 0.05, at which a board of w x h holds its
// content: `heightAt(width)` gives the content's height when its texts wrap to `width`, which
// is the scaled board's width less twice `side`; it must leave `end` free above and below.
double boardScaleFor(double w, double h, double side, double end, double least,
                     const std::function<double(double)>& heightAt);
// A tip's close: its tap handler off, the board destroyed, its hold on the countdown let go.
void closeTipBoard(BaseScene& board, runtime::ListenerId& tap,
                   const std::weak_ptr<TimeManager>& held);

}  // namespace engine
