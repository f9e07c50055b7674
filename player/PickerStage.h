#pragma once
// The player as a stand-in for the multi-mode host, to look at the picker module: it loads
// the module into its own class space and puts its root on the stage with one page shown, as
// the host's page buttons would. It binds nothing: the picker's buttons do nothing here.
#include <memory>

#include "runtime/display/Stage.h"
#include "runtime/module/Loader.h"

namespace player {

class PickerStage {
  public:
    static constexpr const char* kPickerFile = "picker.so";

    // Starts loading the picker; it shows on a later turn of the loop with "page_<page>".
    PickerStage(std::shared_ptr<runtime::Stage> stage, int page);
    ~PickerStage();
    PickerStage(const PickerStage&) = delete;
    PickerStage& operator=(const PickerStage&) = delete;

  private:
    void onLoaded();

    std::shared_ptr<runtime::Stage> stage_;
    int page_;
    std::shared_ptr<runtime::Loader> loader_;
};

}  // namespace player
