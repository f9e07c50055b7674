#pragma once
// The difficulty choice of the games with dialog screens: "Casual", "Normal" or "Expert", with the
// help of each. Expert stays locked until the running record holds the finished flag.
#include "engine/screens/DialogScreen.h"

namespace engine {

// The name is fixed as written ("Difficult", not "Difficulty"); do not correct it.
class DifficultLevelScreen : public DialogScreen {
  public:
    static constexpr const char* kCasualHelp =
        "No time limit and a quick hint. Every search type is open on each unlocked scene.";
    static constexpr const char* kNormalHelp =
        "A one-minute time limit and a slower hint; each hint costs 5 seconds. Only the search "
        "types you finished in a scene are open in the next one.";
    static constexpr const char* kExpertHelp =
        "A bonus mode for those who got all stars on all scenes in either casual or normal mode.";

    explicit DifficultLevelScreen(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);

    bool expertLocked() const { return expertLocked_; }

  private:
    bool expertLocked_ = false;
};

// The Expert rule of every difficulty choice: open only with a record in use and the finished
// flag set.
bool expertAvailable();

}  // namespace engine
