#pragma once
// The sparkle ring of a hint: once on the stage, every 40 ms one "blik" sparkle sets off from
// the point right of the centre and circles twice, clockwise, in 3 s, then goes.
#include <memory>

#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Sprite.h"
#include "runtime/time/Timer.h"

namespace engine {

class Ball : public runtime::Sprite {
  public:
    static constexpr double kEmitMs = 40;
    static constexpr double kFlightSeconds = 3;
    static constexpr const char* kSparkle = "blik";

    // library: where "blik" comes from (null: the running module's library).
    Ball(runtime::Point centre, double radius,
         std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~Ball() override;

    // Stops the emission; the sparkles in flight end on their own. May be called again.
    void destroy();
    bool emitting() const { return timer_ && timer_->running(); }

    const runtime::Point& centre() const { return centre_; }
    double radius() const { return radius_; }

  private:
    void start();
    void emit();

    runtime::Point centre_;
    double radius_;
    std::shared_ptr<const runtime::SymbolLibrary> library_;
    std::shared_ptr<runtime::Timer> timer_;
    bool stopped_ = false;
    runtime::ListenerId addedListener_ = 0;
};

}  // namespace engine
