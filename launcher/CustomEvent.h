#pragma once
// The launcher's event, with an untyped payload: the parsed layout for "json_loaded"
// (a runtime::Value), the loaded pictures for "imgs_loaded" (Pictures, in entry order,
// null where a picture did not load) and the tapped button's name for "click_btn" (text).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/events/Event.h"

namespace launcher {

using Pictures = std::vector<std::shared_ptr<runtime::Bitmap>>;

class CustomEvent : public runtime::Event {
  public:
    static constexpr const char* JSON_LOADED = "json_loaded";
    static constexpr const char* IMGS_LOADED = "imgs_loaded";
    static constexpr const char* CLICK_BTN = "click_btn";

    CustomEvent(std::string type, std::any data);

    std::any data;

    std::unique_ptr<runtime::Event> clone() const override;
};

}  // namespace launcher
