#pragma once
// The platform's multi-touch input mode: whether touches come as plain pointer events, as
// touch points or as gestures. The desktop has a mouse, which is one touch point whatever
// the mode; the mode is kept for the modules that set and read it.
namespace runtime {

enum class MultitouchInputMode { None, TouchPoint, Gesture };

class Multitouch {
  public:
    static MultitouchInputMode inputMode();
    static void setInputMode(MultitouchInputMode mode);
};

}  // namespace runtime
