#include "host/AppController.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

namespace host {

AppController::AppController(std::shared_ptr<runtime::Stage> stage,
                             runtime::Rectangle originalScreenRect, std::shared_ptr<AppContext> ctx)
    : stage_(stage), originalScreenRect_(originalScreenRect), ctx_(std::move(ctx)) {}

void AppController::start() {
    started_ = true;
    runtime::logInfo("AppController", modeName() + " mode started; no module is hosted yet");
}

}  // namespace host
