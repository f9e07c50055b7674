#pragma once
// The score pop-up: "+10" at a find, "-10" at a miss penalty. It grows (a find also fades and
// flies towards the score), then pulses the panel's score field and takes itself away.
#include <memory>

#include "engine/core/Text.h"
#include "runtime/display/Sprite.h"

namespace engine {

class BadClick : public runtime::Sprite {
  public:
    static constexpr int penality = -10;  // the name is fixed as written; do not correct it
    static constexpr unsigned premia = 10;

    // Builds the pop-up and starts its animation once it is owned (see start).
    static std::shared_ptr<BadClick> create(bool penalty);
    explicit BadClick(bool penalty);

    bool penalty() const { return penalty_; }
    const std::shared_ptr<Text>& text() const { return text_; }

  private:
    void start();
    void finish();

    bool penalty_;
    std::shared_ptr<Text> text_;
};

}  // namespace engine
