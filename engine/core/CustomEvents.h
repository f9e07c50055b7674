#pragma once
// The engine's one event class: a type and a payload of any kind. A plain payload (a button
// payload) is kept in _data; an object payload (an item, a level, the countdown, the panel) in
// _dataObject, read with dataAs<T>(). It neither bubbles nor can be cancelled.
#include <memory>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"

namespace engine {

class CustomEvents : public runtime::Event {
  public:
    static constexpr const char* BUTTON_CLICKED = "button_clicked";
    static constexpr const char* ITEM_CLICKED = "item_clicked";
    static constexpr const char* ITEM_TAKEN = "item_taken";
    static constexpr const char* SCENE_FINISHED = "SCENE_FINISHED";
    static constexpr const char* CUTSCENE_FINISHED = "cutscene_finished";
    static constexpr const char* TIME_TICK = "time_tick";
    static constexpr const char* TIME_END = "time_end";

    explicit CustomEvents(std::string type, runtime::Value data = runtime::Value::null());
    CustomEvents(std::string type, std::shared_ptr<runtime::EventDispatcher> object);

    runtime::Value _data;
    std::shared_ptr<runtime::EventDispatcher> _dataObject;

    template <class T>
    std::shared_ptr<T> dataAs() const {
        return std::dynamic_pointer_cast<T>(_dataObject);
    }

    std::unique_ptr<runtime::Event> clone() const override;
    std::string toString() const override;
};

}  // namespace engine
