#pragma once
// The newsletter sign-up (setting `eml`, a "name,value;..." list whose presence alone turns it
// on): an e-mail button over the game at each main menu, once per run the opt-in dialogue
// module ("newsletterSignUp-l" or "-p" by orientation) in place of one interstitial, and from
// either the prepared sign-up mail opened in the system's mail application (a mailto: link
// through the platform's open-a-link service). The host collects no address: the player
// sends the mail.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace runtime {
class PictureLoader;
class Stage;
}  // namespace runtime

namespace hostbase {
class DialogueModule;
class StageButtonAdapter;
}  // namespace hostbase

namespace engagement {

class RetentionManager {
  public:
    // Configuration values of the build.
    static constexpr const char* kNewsletterMailbox = "newsletter@quillvane.example";
    static constexpr const char* kPrivacyPolicyAddress = "https://www.quillvane.example/privacy";
    static constexpr const char* kEmailPicture = "emailButton.png";
    static constexpr const char* kLandscapeModule = "newsletterSignUp-l";
    static constexpr const char* kPortraitModule = "newsletterSignUp-p";
    static constexpr double kDefaultYLocation = 50;

    static std::shared_ptr<RetentionManager> INSTANCE;

    // Reads `eml`; with it builds the e-mail button and starts loading the opt-in module.
    explicit RetentionManager(std::shared_ptr<runtime::Stage> stage = nullptr);
    ~RetentionManager();
    RetentionManager(const RetentionManager&) = delete;
    RetentionManager& operator=(const RetentionManager&) = delete;

    // Constructs a manager on the current stage; it becomes INSTANCE.
    static std::shared_ptr<RetentionManager> create();
    static std::shared_ptr<RetentionManager> getInstance();

    // Shows the e-mail button at "main_menu", removes it at any other state.
    static void receiveGameState(const std::string& state);
    // True when the opt-in is now on the stage (or already was): the caller shows no advert.
    // False when the sign-up is off, the offer is switched off or the module is not loaded.
    static bool showEmailSignUpAd();

    // Opens the sign-up mail; fromSource is "fromMenu" or "fromAd".
    void sendEmail(const std::string& fromSource);
    // The mail link of that source.
    std::string mailLink(const std::string& fromSource) const;

    // The GPU layer's touch input: called with false when the opt-in shows and true when it
    // closes; answers false when the hosted game draws through no GPU layer. The host sets it.
    using GpuLayerInput = std::function<bool(bool takesInput)>;
    static void setGpuLayerInput(GpuLayerInput input);

    bool useEmail = false;

    bool enabled() const { return useEmail; }
    bool buttonShown() const;
    bool optInShown() const;
    bool optInLoaded() const { return optInOverlay_ != nullptr; }
    const std::string& signUpSource() const { return signUpSource_; }
    const std::string& listAddress() const { return listAddress_; }
    const std::shared_ptr<runtime::Sprite>& emailButton() const { return emailButton_; }
    const std::shared_ptr<runtime::Sprite>& optInOverlay() const { return optInOverlay_; }

  private:
    void loadOptIn();
    void optInLoaded(std::shared_ptr<runtime::Sprite> root);
    void searchButtons(runtime::DisplayObjectContainer& container);
    void bindButton(const std::shared_ptr<runtime::DisplayObject>& child, bool signUp);
    void showMenuButton();
    void hideMenuButton();
    bool showOptIn();
    void closeOptIn();
    void scaleOptIn();
    void switchInput(bool takesInput);
    void emailButtonTapped();
    void userSignUp();
    void userNoThanks();

    std::weak_ptr<runtime::Stage> stage_;
    std::string signUpSource_ = "game";
    std::string listAddress_ = kNewsletterMailbox;
    std::shared_ptr<runtime::Sprite> emailButton_;
    std::shared_ptr<runtime::PictureLoader> pictureLoader_;
    std::shared_ptr<void> optInLoad_;
    std::shared_ptr<runtime::Sprite> optInOverlay_;
    std::shared_ptr<hostbase::DialogueModule> optInModule_;  // keeps the module's art alive
    std::vector<std::shared_ptr<hostbase::StageButtonAdapter>> adapters_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engagement
