/*
 * Leads from an art number to a playable scene: its display name, its table file and the class
 * that build picks for the current play mode. The layout files are looked up relative to the
 * current library's art folder, so that library has to be in place before a scene is constructed.
 */
#include "engine/level/SceneCatalogue.h"

#include <fstream>
#include <sstream>

#include "engine/core/GameVariant.h"
#include "engine/core/LibraryClass.h"
#include "engine/flow/BaseController.h"
#include "engine/screens/Messages.h"
#include "runtime/core/Log.h"

namespace engine {

std::string sceneDisplayName(const SceneClassInfo& info) {
    return "scenaHO_" + std::to_string(info.art) + (info.torch ? "_hide" : "");
}

std::filesystem::path sceneFolder() {
    const auto lib = LibraryClass::currentLibrary();
    std::filesystem::path art = lib ? lib->artFolder().lexically_normal() : "";
    // A trailing slash leaves an empty file name: "game/art/" is cut to "game/art" here, so that
    // the next step gives "game/scenes" and not "game/art/scenes".
    if (!art.empty() && art.filename().empty()) art = art.parent_path();
    return art.parent_path() / "scenes";
}

std::string readSceneTable(int art) {
    const auto path = sceneFolder() / ("SceneHO_" + std::to_string(art) + ".xml");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        runtime::logError("SceneCatalogue", "cannot read the scene table " + path.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void showZoomTip(BaseHO& level) {
    if (!Constants::isFirstPlay || !level.parent()) return;
    level.parent()->addChild(makeMessage(Constants::variant().screens.zoomTip, true));
}

void endFirstPlayTipsPastFirstScene() {
    if (const BaseController* c = BaseController::instance(); c && c->currentSceneNum() > 0)
        Constants::isFirstPlay = false;
}

std::shared_ptr<BaseHO> SceneCatalogue::build(int art) const {
    const bool story = Constants::settings().hasGameMode && Constants::gameMode == GameMode::STORY;
    // An art number without a torch entry falls through to the plain classes, in story play too.
    if (story)
        if (const auto t = torch.find(art); t != torch.end()) return t->second();
    if (const auto p = plain.find(art); p != plain.end()) return p->second();
    runtime::logError("SceneCatalogue", "no scene of art number " + std::to_string(art));
    return nullptr;
}

}  // namespace engine
