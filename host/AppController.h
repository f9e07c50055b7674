#pragma once
// The app controllers of single and multi mode. Each creates its game host when constructed;
// start() begins hosting (the pack launcher in single mode, the picker in multi mode).
#include <memory>
#include <string>

#include "host/GameWrapper.h"
#include "host/context/AppContext.h"
#include "runtime/display/Geometry.h"

namespace runtime {
class Stage;
}

namespace host {

class AppController {
  public:
    AppController(std::shared_ptr<runtime::Stage> stage, runtime::Rectangle originalScreenRect,
                  std::shared_ptr<AppContext> ctx);
    virtual ~AppController() = default;

    virtual void start();
    virtual std::string modeName() const = 0;
    bool started() const { return started_; }

    const std::shared_ptr<GameWrapper>& gameWrapper() const { return gameWrapper_; }
    const std::shared_ptr<AppContext>& context() const { return ctx_; }

  protected:
    std::weak_ptr<runtime::Stage> stage_;
    runtime::Rectangle originalScreenRect_;
    std::shared_ptr<AppContext> ctx_;
    std::shared_ptr<GameWrapper> gameWrapper_ = std::make_shared<GameWrapper>();
    bool started_ = false;
};

class SingleAppController : public AppController {
  public:
    using AppController::AppController;
    std::string modeName() const override { return "single"; }
};

class MultiAppController : public AppController {
  public:
    using AppController::AppController;
    std::string modeName() const override { return "multi"; }
};

}  // namespace host
