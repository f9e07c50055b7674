#pragma once
// What every scene class of the catalogues shares: its display name, its story search type,
// its scene layout table (a data file of the game module, read when the class is built) and
// the steps of its constructor. A scene class is a thin registration of its data on
// CatalogueScene; a game's catalogue maps art numbers to its classes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/GameMode.h"
#include "engine/core/HoType.h"
#include "engine/level/BaseHO.h"

namespace engine {

struct SceneClassInfo {
    int art = 0;                             // scene art number
    std::optional<std::uint32_t> storyType;  // forced in story mode
    bool torch = false;                      // the torch variant ("_hide")
};

// "scenaHO_<n>", with "_hide" for a torch scene. The prefix is fixed as written ("scena", not
// "scene"); do not correct it.
std::string sceneDisplayName(const SceneClassInfo& info);

// The folder of the running module's scene tables: "scenes" beside its art folder.
std::filesystem::path sceneFolder();
// The table of scene art n ("SceneHO_<n>.xml"); a missing file is logged and gives "".
std::string readSceneTable(int art);

// The first-play zoom tip of a game's first scene, over the level and its item panel, while
// Constants::isFirstPlay holds (it does not clear the flag).
void showZoomTip(BaseHO& level);
// For a scene that ends the first-play tips when it is built past the first scene of the
// order.
void endFirstPlayTipsPastFirstScene();

// The constructor steps of every scene class: display name; in story mode the scene's search
// type; the table for every search type but FRENZY; the level built from it.
template <class Level>
class CatalogueScene : public Level {
  public:
    const SceneClassInfo& info() const { return info_; }

  protected:
    explicit CatalogueScene(const SceneClassInfo& info) : info_(info) {
        this->setName(sceneDisplayName(info));
        if (info.storyType && Constants::settings().hasGameMode &&
            Constants::gameMode == GameMode::STORY)
            Constants::hoType = *info.storyType;
        if (Constants::hoType == HoType::frenzy())
            createXml2();
        else
            createXml();
        this->createScene();
    }

  private:
    void createXml() { this->setTable(readSceneTable(info_.art)); }
    void createXml2() {}  // FRENZY: the table stays empty

    SceneClassInfo info_;
};

// A game's scene classes by art number: the plain ones and the torch scenes.
struct SceneCatalogue {
    using Factory = std::function<std::shared_ptr<BaseHO>()>;
    std::map<int, Factory> plain;
    std::map<int, Factory> torch;
    std::map<int, int> sceneIndex;  // art number -> place in the game's scene order

    // The class that a scene play of art n builds: the torch scene in story mode where there
    // is one, else the plain class; null for an unknown number.
    std::shared_ptr<BaseHO> build(int art) const;

    // Registers the plain classes under art numbers 1, 2, ... in the order given.
    template <class... Scenes>
    void addPlain() {
        int art = 0;
        ((plain[++art] = [] { return std::make_shared<Scenes>(); }), ...);
    }
    // The game's scene order as art numbers, first to last.
    void setOrder(std::initializer_list<int> arts) {
        int place = 0;
        for (const int art : arts) sceneIndex[art] = place++;
    }
};

}  // namespace engine
