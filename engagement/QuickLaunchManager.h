#pragma once
// Lock-screen quick launch (setting `qui` "true"): at each main menu the lock-screen launcher
// offers its opt-in, a settings button stands at the stage's top right, and the overlays get
// the location "showQuickLaunchSettingsOverlay". Without the launcher's extension the manager
// stays inactive. The overlay action "showQuickLaunchSettings" is bound in any case.
//
// The lock-screen extension ("com.quillvane.lockscreen"): "start" (application id),
// "showOptIn" and "showSettings" (no arguments). It reports the opt-in's outcome as the
// status event "optInResult", which the host does not act on.
//
// `_instance`, `active` and the static operations are the quick-launch protocol's own names.
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace runtime {
class Stage;
}

namespace engagement {

class QuickLaunchManager {
  public:
    static constexpr const char* kExtensionId = "com.quillvane.lockscreen";
    static constexpr const char* kContextType = "LockScreen";
    static constexpr const char* kOptInResult = "optInResult";
    static constexpr const char* kSettingsPicture = "quickLaunchSettings.png";
    static constexpr const char* kSettingsAction = "showQuickLaunchSettings";
    static constexpr const char* kOverlayLocation = "showQuickLaunchSettingsOverlay";

    static std::shared_ptr<QuickLaunchManager> _instance;

    explicit QuickLaunchManager(std::shared_ptr<runtime::Stage> stage = nullptr);
    ~QuickLaunchManager();
    QuickLaunchManager(const QuickLaunchManager&) = delete;
    QuickLaunchManager& operator=(const QuickLaunchManager&) = delete;

    // Constructs a manager on the current stage; it becomes _instance.
    static std::shared_ptr<QuickLaunchManager> create();
    static std::shared_ptr<QuickLaunchManager> getInstance();

    static void checkOverlaysWithGameLocation(const std::string& gameState);
    void onShowSettings();

    bool active = false;

    bool settingsButtonShown() const;
    const std::shared_ptr<runtime::Sprite>& settingsButton() const { return settingsButton_; }

  private:
    bool startLauncher();
    void makeSettingsButton(const runtime::Stage& stage);
    void gameState(const std::string& state);

    std::weak_ptr<runtime::Stage> stage_;
    std::shared_ptr<runtime::Sprite> settingsButton_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engagement
