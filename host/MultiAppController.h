#pragma once
// The multi-mode app controller: loads the picker module after its start delay (and the
// daily-level update), lays it out, has its named children bound (PickerBinding), hosts the
// game a tile starts while the picker is off the stage, and brings the picker back when the
// game quits or the back key leaves it.
//
// The host's own name stays on the loader's accessor (comboPickerLoader).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/AppController.h"
#include "host/LocalLoader.h"
#include "host/PickerBinding.h"
#include "host/ui/StartGameCommand.h"
#include "runtime/display/StageModes.h"

namespace engagement {
class DailyLevelUpdater;
}

namespace host {

using hostbase::AppContext;

class MultiAppController : public AppController, public GameStarter {
  public:
    static constexpr double kStartDelayMs = 500;
    static constexpr const char* PICKER_URL = "picker.so";
    static constexpr const char* DAILY_LEVEL_GAME = "fhw";

    // Builds the picker's root in place of loading the picker module; a null root is a
    // failed load.
    using PickerSource = std::function<std::shared_ptr<runtime::DisplayObjectContainer>()>;

    MultiAppController(std::shared_ptr<runtime::Stage> stage, runtime::Rectangle screenRect,
                       std::shared_ptr<AppContext> context);
    ~MultiAppController() override;

    std::string modeName() const override { return "multi"; }
    void start() override;
    void onMainKeyDown(runtime::KeyboardEvent& event) override;
    void loadGame(const std::string& gameURL) override { AppController::loadGame(gameURL); }
    void showMoreGames(const std::string& catName = "",
                       const std::string& newBaseUrl = "") override;
    void showMoreGamesCategory(const std::string& catName);
    void closeMoreGames() override;
    void onGameQuit() override;
    // A game that does not load brings the picker back (on the next turn: the loader is
    // still reporting).
    void onGameLoadFailed() override;

    void hidePicker() override;
    void showPicker();
    void shutDownAd();

    // The packaged module file for a module name, or nullopt (logged) when it is not a plain
    // name inside the package.
    std::optional<std::string> moduleFile(const std::string& name);

    // Tests: where the picker's root comes from (default: the picker module).
    void setPickerSource(PickerSource source) { pickerSource_ = std::move(source); }

    // What the picker's names bound.
    PickerBinding& pickerBinding() const { return *binding_; }
    const std::shared_ptr<LocalLoader>& comboPickerLoader() const { return pickerLoader_; }
    bool pickerOnStage() const;
    std::optional<runtime::ScaleMode> pickerStageMode() const { return pickerStageMode_; }
    const std::shared_ptr<runtime::DisplayObject>& pickerError() const { return pickerError_; }
    const engagement::DailyLevelUpdater* dailyLevelUpdater() const { return updater_.get(); }

  private:
    void onStartTimer();
    void loadPicker();
    void onPickerLoaded(const std::shared_ptr<runtime::DisplayObjectContainer>& root);
    void onPickerLoadError(const std::string& text);
    void layoutPicker(runtime::Stage& stage);
    void quitGameFromBackKey();

    std::unique_ptr<PickerBinding> binding_;
    std::shared_ptr<LocalLoader> pickerLoader_;
    std::shared_ptr<runtime::DisplayObject> pickerError_;
    std::optional<runtime::ScaleMode> pickerStageMode_;
    std::unique_ptr<engagement::DailyLevelUpdater> updater_;
    PickerSource pickerSource_;
    runtime::Loop::Handle startTimer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
