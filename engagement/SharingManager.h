#pragma once
// Sharing through the device's share sheet. Without one (the desktop) nothing is shared and
// the request is logged.
#include <memory>
#include <string>

namespace runtime {
class BitmapData;
}

namespace engagement {

class SharingManager {
  public:
    static std::shared_ptr<SharingManager> INSTANCE;
    static std::shared_ptr<SharingManager> create();

    static void shareImage(const runtime::BitmapData& picture, const std::string& title,
                           const std::string& message);
    static void shareText(const std::string& title, const std::string& message);
};

}  // namespace engagement
