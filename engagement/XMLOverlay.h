#pragma once
// One overlay: loads its asset pack ("<name>.pack"), reads its definition ("<name>.xml" in the
// pack), lays out its background and menus on the design stage, and shows or hides itself at
// each game location it is passed. A location passed before the pack has loaded is kept; only
// the latest one is checked once it has.
//
// The overlay manager drives it: create, setAlign, checkOverlay, close and closedByUser.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "runtime/display/Sprite.h"

namespace runtime {
class Stage;
}

namespace engagement {

class MenuScreenManager;

class XMLOverlay {
    struct Key {};

  public:
    static constexpr const char* USE_DEFAULT = "useDefault";
    static constexpr const char* NOT_SET_YET = "notSetYet";

    // Makes the overlay on the current stage and asks the asset library for its pack at once.
    static std::shared_ptr<XMLOverlay> create(const std::string& oName);
    XMLOverlay(Key, const std::string& oName);
    ~XMLOverlay();
    XMLOverlay(const XMLOverlay&) = delete;
    XMLOverlay& operator=(const XMLOverlay&) = delete;

    // Replaces the definition's alignments ("left", "center", "right"; "top", "center",
    // "bottom"); USE_DEFAULT keeps the definition's.
    void setAlign(const std::string& xA, const std::string& yA);
    void checkOverlay(const std::string& location);
    void setMenuLocationAndDisplay();
    void showMenu(const std::string& menuName);
    void close();

    void assetsReady();
    void loadFailed();

    const std::string overlayName;
    bool closedByUser = false;

    bool assetsLoaded() const { return assetsLoaded_; }
    bool failed() const { return failed_; }
    bool shown() const;
    const std::string& currentGameLocation() const { return currentGameLocation_; }
    // The menu chosen for the current location by the definition's order of choices.
    std::string chooseMenu() const;
    const std::shared_ptr<runtime::Sprite>& display() const { return display_; }
    const std::shared_ptr<MenuScreenManager>& menuManager() const { return menus_; }
    double xPos() const { return xPos_; }
    double yPos() const { return yPos_; }

    // The design stage: 1024 x 600 in landscape, 600 x 1024 otherwise.
    static double designWidth();
    static double designHeight();

  private:
    void fail(const std::string& why);
    std::string configText(const char* name) const;

    std::weak_ptr<runtime::Stage> stage_;
    std::shared_ptr<runtime::Sprite> display_;
    std::shared_ptr<runtime::Sprite> background_;
    std::shared_ptr<MenuScreenManager> menus_;
    std::shared_ptr<pugi::xml_document> document_;
    pugi::xml_node config_;
    bool assetsLoaded_ = false;
    bool failed_ = false;
    std::string xAlign_ = USE_DEFAULT;
    std::string yAlign_ = USE_DEFAULT;
    double xPos_ = 0;
    double yPos_ = 0;
    std::string currentGameLocation_ = NOT_SET_YET;
    bool checkOverlayAfterAssetsLoaded_ = false;
};

}  // namespace engagement
