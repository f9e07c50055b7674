#pragma once
// A button of four states. It shows the current state (up, over or down) as its only child and
// is hit where its hit state has content (the up state when no hit state is set). It is always
// the target of the pointer events on it.
#include <memory>

#include "runtime/display/DisplayObjectContainer.h"

namespace runtime {

class SimpleButton : public DisplayObjectContainer {
  public:
    enum class State { Up, Over, Down };

    explicit SimpleButton(std::shared_ptr<DisplayObject> upState = nullptr,
                          std::shared_ptr<DisplayObject> overState = nullptr,
                          std::shared_ptr<DisplayObject> downState = nullptr,
                          std::shared_ptr<DisplayObject> hitTestState = nullptr);
    ~SimpleButton() override;

    const std::shared_ptr<DisplayObject>& upState() const { return up_; }
    const std::shared_ptr<DisplayObject>& overState() const { return over_; }
    const std::shared_ptr<DisplayObject>& downState() const { return down_; }
    const std::shared_ptr<DisplayObject>& hitTestState() const { return hit_; }
    void setUpState(std::shared_ptr<DisplayObject> s);
    void setOverState(std::shared_ptr<DisplayObject> s);
    void setDownState(std::shared_ptr<DisplayObject> s);
    void setHitTestState(std::shared_ptr<DisplayObject> s);

    State state() const { return state_; }
    const std::shared_ptr<DisplayObject>& currentStateObject() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    PointerHit pointerHit(const Point& local) override;

    bool hitTestContent(const Point& local) const override;

  private:
    void setState(State s);
    void showState();
    void onPointer(Event& e);

    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    State state_ = State::Up;
    bool enabled_ = true;
    bool useHandCursor_ = true;
    bool pressed_ = false;
    bool pointerOver_ = false;
};

}  // namespace runtime
