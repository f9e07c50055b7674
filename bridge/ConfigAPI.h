#pragma once
// The host's button flags, which the host writes by name at every module load.
#include "runtime/core/Value.h"

namespace bridge {

class ConfigAPI final {
  public:
    ConfigAPI();

    bool showQuitButtons() const { return flag("showQuitButtons"); }
    bool showMoreGamesButtons() const { return flag("showMoreGamesButtons"); }
    bool showLeaderboardButtons() const { return flag("showLeaderboardButtons"); }
    void setShowQuitButtons(bool on) { flags_.set("showQuitButtons", on); }
    void setShowMoreGamesButtons(bool on) { flags_.set("showMoreGamesButtons", on); }
    void setShowLeaderboardButtons(bool on) { flags_.set("showLeaderboardButtons", on); }

    // The flags as a map shared by reference: what the host writes into it, this reads.
    const runtime::Value& flags() const { return flags_; }

  private:
    bool flag(std::string_view name) const { return flags_.get(name).toBool(); }
    runtime::Value flags_;
};

}  // namespace bridge
