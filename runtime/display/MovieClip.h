#pragma once
// A sprite with a timeline. Frames are numbered from 1. Each frame may list the children the
// timeline shows from it on (they replace the previous keyframe's timeline children, beneath
// any child added by code), carry labels and a frame script. Playing clips advance one frame per
// stage frame and loop; a clip with one frame never plays.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Sprite.h"

namespace runtime {

struct FrameLabel {
    std::string name;
    int frame;
};

class MovieClip : public Sprite {
  public:
    MovieClip();
    ~MovieClip() override;

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return static_cast<int>(frames_.size()); }
    bool isPlaying() const { return playing_; }
    // The label of the current frame or of the nearest labelled frame before it ("" if none).
    std::string currentLabel() const;
    std::string currentFrameLabel() const;  // the current frame's own label ("" if none)
    const std::vector<FrameLabel>& labels() const { return labels_; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();

    // Building the timeline (art loaders). Frames grow as needed; totalFrames is at least 1.
    void setTotalFrames(int n);
    void setFrameChildren(int frame, std::vector<std::shared_ptr<DisplayObject>> children);
    void addFrameLabel(std::string name, int frame);
    void addFrameScript(int frame, std::function<void()> script);  // null clears it

    // One step of the timeline (the stage calls it for every playing clip each frame).
    void advance();
    // Every live clip, for the stage's frame step (in creation order).
    static void advanceAllPlaying();

    bool tweenGet(std::string_view property, double& out) const override;  // adds "frame"
    bool tweenSet(std::string_view property, double value) override;

  private:
    struct Frame {
        std::vector<std::shared_ptr<DisplayObject>> children;
        bool keyframe = false;  // frames without one show the previous keyframe's children
        std::function<void()> script;
    };
    void showFrame(int frame);
    int frameOfLabel(std::string_view label) const;

    std::vector<Frame> frames_;
    std::vector<FrameLabel> labels_;
    std::vector<std::shared_ptr<DisplayObject>> shown_;  // timeline children on display
    int currentFrame_ = 1;
    bool playing_ = true;
};

}  // namespace runtime
