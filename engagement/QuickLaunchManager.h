#pragma once
// Lock-screen quick launch (setting `qui` "true"); inactive without its extension.
#include <memory>
#include <string>

namespace engagement {

class QuickLaunchManager {
  public:
    static std::shared_ptr<QuickLaunchManager> INSTANCE;

    QuickLaunchManager();
    static std::shared_ptr<QuickLaunchManager> create();

    static void checkOverlaysWithGameLocation(const std::string& state);

    bool active() const { return active_; }
    bool settingsButtonShown() const { return buttonShown_; }

  private:
    bool active_ = false;
    bool buttonShown_ = false;
};

}  // namespace engagement
