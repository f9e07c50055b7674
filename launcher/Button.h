#pragma once
// A picture button of the category screen, centred on its picture. Once on the stage it
// takes taps: a tap sends "click_btn" with the button's name, and the button ignores taps
// for the next 0.5 s.
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/time/Loop.h"

namespace launcher {

class Button : public runtime::Sprite {
  public:
    static constexpr double kRearmMs = 500;

    explicit Button(std::shared_ptr<runtime::Bitmap> picture);
    ~Button() override;

    bool listening() const { return click_ != 0; }

  private:
    void listen();
    void stopListening();
    void onClick();

    runtime::ListenerId click_ = 0;
    runtime::Loop::Handle rearm_ = 0;
};

}  // namespace launcher
