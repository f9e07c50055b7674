#pragma once
// The stand-ins' test advert: a dimmed stage with a panel that names the network and a close
// button below the text.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace ads::desktop {

class TestAdvert : public runtime::Sprite {
  public:
    static constexpr const char* kNamePrefix = "testAdvert_";
    static constexpr const char* kCloseButtonName = "btn_closeTestAdvert";

    // Covers a stage of that size; onClose runs after it has left its parent.
    TestAdvert(const std::string& network, double stageWidth, double stageHeight,
               std::function<void()> onClose);
    void close();

  private:
    std::function<void()> onClose_;
};

}  // namespace ads::desktop
