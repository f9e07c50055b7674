#pragma once
// Draws every frame of a stage twice, with damage tracking (only what changed) and without (the
// whole stage), and compares the two pictures pixel for pixel. Install it on a stage whose loop
// a test then runs; it draws after each frame.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"
#include "runtime/time/Loop.h"

namespace runtime::testing {

class RedrawCheck {
  public:
    explicit RedrawCheck(std::shared_ptr<Stage> stage);
    ~RedrawCheck();
    RedrawCheck(const RedrawCheck&) = delete;
    RedrawCheck& operator=(const RedrawCheck&) = delete;

    // Draws and compares now (also done after every frame).
    void check();

    int framesCompared() const { return compared_; }
    // Whether the last partial frame redrew every pixel of a stage rectangle.
    bool redrawnCovers(const Rectangle& area) const;
    int partialFrames() const { return partial_; }  // frames that redrew less than all
    int framesDiffering() const { return differing_; }
    // The first differing frame and pixel, and where both pictures of it were written.
    const std::string& firstDifference() const { return first_; }

  private:
    std::shared_ptr<Stage> stage_;
    Renderer partialRenderer_;
    Renderer fullRenderer_;
    Surface partialFrame_;
    Surface fullFrame_;
    Loop::Handle handler_{};
    std::uint64_t lastRevision_ = 0;
    int compared_ = 0;
    int partial_ = 0;
    int differing_ = 0;
    std::string first_;
};

}  // namespace runtime::testing
