#pragma once
// The newsletter sign-up (setting `eml`). Its button shows at the main menu while the
// sign-up is on.
#include <memory>
#include <optional>
#include <string>

namespace engagement {

class RetentionManager {
  public:
    static std::shared_ptr<RetentionManager> INSTANCE;

    RetentionManager();
    static std::shared_ptr<RetentionManager> create();  // constructs and becomes INSTANCE

    static void receiveGameState(const std::string& state);
    // True when the opt-in is now on screen (or already was): the caller shows no advert.
    static bool showEmailSignUpAd();

    bool enabled() const { return enabled_; }
    bool buttonShown() const { return buttonShown_; }

  private:
    bool enabled_ = false;
    bool buttonShown_ = false;
    std::optional<std::string> listName_;
};

}  // namespace engagement
