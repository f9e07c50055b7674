#include "engine/level/SceneCatalogue.h"

#include <fstream>
#include <sstream>

#include "engine/core/LibraryClass.h"
#include "engine/flow/BaseController.h"
#include "engine/screens/MessageTextScreeen.h"
#include "engine/screens/MsgBox.h"
#include "runtime/core/Log.h"

namespace engine {

std::string sceneDisplayName(const SceneClassInfo& info) {
    return "scenaHO_" + std::to_string(info.art) + (info.torch ? "_hide" : "");
}

std::filesystem::path sceneFolder() {
    const auto lib = LibraryClass::currentLibrary();
    std::filesystem::path art = lib ? lib->artFolder().lexically_normal() : "";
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
    constexpr const char* kTip = "Tap twice anywhere on the scene to zoom in.";
    std::shared_ptr<BaseScene> tip;
    switch (Constants::variant()) {
        case GameVariant::A:
            tip = std::make_shared<MessageTextScreeen>("Tutorial", kTip, true);
            break;
        case GameVariant::B:
            tip = std::make_shared<MessageTextScreeen>(kTip, "", true);
            break;
        case GameVariant::C:
            tip = std::make_shared<MsgBox>("TUTORIAL", MsgBox::kClickToClose,
                                           "TAP TWICE ANYWHERE ON THE SCENE\nTO ZOOM IN.");
            break;
    }
    level.parent()->addChild(tip);
}

void endFirstPlayTipsPastFirstScene() {
    if (const BaseController* c = BaseController::instance(); c && c->currentSceneNum() > 0)
        Constants::isFirstPlay = false;
}

std::shared_ptr<BaseHO> SceneCatalogue::build(int art) const {
    const bool story = Constants::settings().hasGameMode && Constants::gameMode == GameMode::STORY;
    if (story)
        if (const auto t = torch.find(art); t != torch.end()) return t->second();
    if (const auto p = plain.find(art); p != plain.end()) return p->second();
    runtime::logError("SceneCatalogue", "no scene of art number " + std::to_string(art));
    return nullptr;
}

}  // namespace engine
