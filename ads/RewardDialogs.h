#pragma once
// The rewarded video's own screens: the opt-in dialog ("brandOptIn-l" or "-p" by orientation)
// and the success and failure overlays ("rewardSuccess-*", "rewardFailure-*"), host dialogue
// modules (data bundles, a storage copy winning). The rewarded-video manager owns one and
// drives it:
//
//   RewardDialogs dialogs(stage, {.userOptIn = ..., .userCancel = ...});
//   dialogs.loaded(RewardDialogs::OptIn)   false until the module has loaded (or for good)
//   dialogs.showOptIn()                    frame 1 of the dialog, input off; false if absent
//   dialogs.closeOptIn() / removeOptIn()   off the stage, input on / left off for a result
//   dialogs.showSuccess() / showFailure()  a result overlay with its own 10 s close timer
//
// The opt-in bundle's "frames" list makes its root a three-frame clip: each frame names the
// parts it "shows" and "hides", and the frame buttons ("buttons": name -> frame) that the
// module handles itself. The host binds only the seven named parts.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/display/Sprite.h"

namespace runtime {
class Stage;
class TextField;
}  // namespace runtime

namespace hostbase {
class DialogueModule;
class StageButtonAdapter;
}  // namespace hostbase

namespace ads {

class RewardDialogs {
  public:
    enum Module { Failure, Success, OptIn };  // the order the loads start in
    static constexpr double kCloseDelayMs = 10000;
    static constexpr const char* kLandscapeFiles[3] = {"rewardFailure-l", "rewardSuccess-l",
                                                       "brandOptIn-l"};
    static constexpr const char* kPortraitFiles[3] = {"rewardFailure-p", "rewardSuccess-p",
                                                      "brandOptIn-p"};

    struct Callbacks {
        std::function<void()> userOptIn;   // "btn_claimReward"
        std::function<void()> userCancel;  // "btn_cancel": the manager then calls closeOptIn
    };

    // Starts the three loads (loadOverlays), by the orientation of this moment.
    RewardDialogs(std::shared_ptr<runtime::Stage> stage, Callbacks callbacks);
    ~RewardDialogs();
    RewardDialogs(const RewardDialogs&) = delete;
    RewardDialogs& operator=(const RewardDialogs&) = delete;

    // The GPU layer's touch input, switched off while a dialog shows; answers false when the
    // hosted game draws through no GPU layer. The host sets it.
    using GpuLayerInput = std::function<bool(bool takesInput)>;
    static void setGpuLayerInput(GpuLayerInput input);

    bool loaded(Module m) const { return roots_[m] != nullptr; }
    bool showing(Module m) const { return roots_[m] && roots_[m]->parent(); }
    const std::shared_ptr<runtime::Sprite>& root(Module m) const { return roots_[m]; }
    // The dialog's frame (1 to 3), 0 when its root is no clip or it is absent.
    int optInFrame() const;

    // Written into the bound fields now and at every later binding.
    void setTitle(const std::string& text);
    void setOffer(const std::string& text);
    void setConfirmation(const std::string& text);

    bool showOptIn();    // false when the dialog is absent; nothing new when it shows already
    void closeOptIn();   // the cancel: off the stage, input on
    void removeOptIn();  // a result arrived: off the stage, input left off for the overlay
    bool showSuccess();  // false when the overlay is absent
    bool showFailure();
    void closeConfirmation();
    void closeFailure();
    void closeOverlay();  // a close timer's end

  private:
    struct Text {
        std::string value = "initial";
        std::shared_ptr<runtime::TextField> field;
    };
    void loadOverlays();
    void loadComplete(Module m, hostbase::DialogueModule module, const nlohmann::json& frames);
    void parseChildren(runtime::DisplayObjectContainer& container);
    void bindText(const std::shared_ptr<runtime::DisplayObject>& part, Text& text);
    void bindButton(const std::shared_ptr<runtime::DisplayObject>& part, const char* label,
                    std::function<void()> run);
    void sizeOverlay(runtime::Sprite& overlay);
    bool showResult(Module m);
    void closeResult(Module m);
    void startCloseTimer();
    void stopInput();
    void resumeInput();
    bool anyShowing() const;
    void syncInput();

    std::weak_ptr<runtime::Stage> stage_;
    Callbacks callbacks_;
    std::array<std::shared_ptr<runtime::Sprite>, 3> roots_;
    std::vector<std::shared_ptr<hostbase::DialogueModule>> modules_;  // keep their art
    std::vector<std::shared_ptr<void>> loads_;
    std::vector<std::shared_ptr<hostbase::StageButtonAdapter>> adapters_;
    Text title_, offer_, confirmation_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ads
