#pragma once
// A hidden item of a level: its click pad, its active flag (listed in this scene play), whether
// it is taken, and its panel slot. Mouse input stays off until the item is activated.
#include <cstdint>

#include "runtime/display/Sprite.h"

namespace runtime {
class MouseEvent;
}

namespace engine {

class BaseItem : public runtime::Sprite {
  public:
    static constexpr double kClickPad = 50;

    BaseItem();
    ~BaseItem() override;

    bool active() const { return active_; }
    // True attaches the click handler (and, unless the game lets the level decide, turns
    // mouse input on for the item and its children). False changes nothing else.
    void setActive(bool value);

    // Mouse input for the item and its children.
    void setPointerInput(bool on);
    bool clickHandlerAttached() const { return clickListener_ != 0; }

    // Stops its tweens, detaches the click handler and takes it off its parent.
    virtual void destroy();

    bool _taken = true;
    std::uint32_t _index = 0;

  protected:
    virtual void onItemClick(runtime::MouseEvent& event) {}
    virtual void showHint() {}
    void detachClickHandler();

  private:
    void addClickPad();

    bool active_ = false;
    bool padAdded_ = false;
    runtime::ListenerId clickListener_ = 0;
    runtime::ListenerId addedListener_ = 0;
};

}  // namespace engine
