#pragma once
// The full-stage more-games page. Once on the stage it logs stat 3 and shows the page; the
// page's own close, or a tap after a load error, runs the close command. Without the
// more-games server the page cannot load, so a tap anywhere closes it.
#include <memory>
#include <string>

#include "hostbase/ui/ICommand.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Sprite.h"

namespace hostbase {
class AppContext;
}

namespace ads {

class MoreGamesShim : public runtime::Sprite {
  public:
    MoreGamesShim(runtime::Rectangle rect, std::shared_ptr<hostbase::ICommand> close,
                  std::shared_ptr<hostbase::AppContext> ctx, std::string gameId,
                  std::string baseAddress = "");
    void init();  // call once it is owned by a shared_ptr

    std::string pageAddress() const;

  private:
    void shown();
    runtime::Rectangle rect_;
    std::shared_ptr<hostbase::ICommand> close_;
    std::shared_ptr<hostbase::AppContext> ctx_;
    std::string gameId_;
    std::string baseAddress_;
};

}  // namespace ads
