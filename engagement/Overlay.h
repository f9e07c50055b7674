#pragma once
// One registered overlay: its name and alignment, and the game location it was last given.
// Its asset pack loads in the background; until it has, the overlay keeps the last location
// and acts on it once loaded.
#include <optional>
#include <string>

namespace engagement {

class Overlay {
  public:
    // item: name[,yAlign,xAlign]
    explicit Overlay(const std::string& item);

    const std::string& name() const { return name_; }
    const std::string& verticalAlign() const { return yAlign_; }
    const std::string& horizontalAlign() const { return xAlign_; }
    bool loaded() const { return loaded_; }
    const std::optional<std::string>& pendingLocation() const { return pending_; }

    void checkLocation(const std::string& location);

  private:
    std::string name_;
    std::string yAlign_;
    std::string xAlign_;
    bool loaded_ = false;
    std::optional<std::string> pending_;
};

}  // namespace engagement
