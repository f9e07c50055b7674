#pragma once
// Push notifications. Keeps the store context's link handler for the links of opened
// notifications; where push is not supported it only says so.
#include <memory>

#include "hostbase/context/urlHandlers/IURLHandler.h"

namespace engagement {

class EasyPushNotificationManager {
  public:
    static std::shared_ptr<EasyPushNotificationManager> INSTANCE;

    EasyPushNotificationManager();
    static std::shared_ptr<EasyPushNotificationManager> create();

    bool started() const { return started_; }

  private:
    std::shared_ptr<hostbase::IURLHandler> linkHandler_;
    bool started_ = false;
};

}  // namespace engagement
