/*
 * Carries the data of a pointer event: local and stage coordinates, the button state and a wheel
 * delta, on top of what Event holds. The type strings are the names listeners subscribe to.
 */
#pragma once
// Pointer events; coordinates are in the target's space (local) and the stage's.
#include "runtime/events/Event.h"

namespace runtime {

class MouseEvent : public Event {
  public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    // Events bubble and cannot be cancelled unless the caller says otherwise. Only the local
    // position is passed in; stageX, stageY, buttonDown and delta start at zero or false until
    // assigned.
    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false,
                        double localX = 0, double localY = 0);

    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    bool buttonDown = false;
    int delta = 0;

    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace runtime
