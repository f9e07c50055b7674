#pragma once
// The level map: an enter button for every scene ("ho1" ... "ho" + N) and the way back
// ("menu"), the run's total score, and per scene a mark for each search type: done, to play,
// or locked by the scene before. Closed scenes are hidden or, in the games with box dialogs,
// dark and dead. It decides nothing; the controller acts on its payloads.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"
#include "engine/flow/FlowContent.h"
#include "engine/save/SceneInfo.h"

namespace engine {

// The name is fixed as written ("Mapa", not "Map"); do not correct it.
class Mapa : public BaseScene {
  public:
    static constexpr std::uint32_t kDark = 0x333333;

    // content: the game's map (null: the running controller's).
    explicit Mapa(const MapContent* content = nullptr,
                  std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);

    void setUpMap(const std::vector<SceneInfo>& sceneInfo);
    void destroy() override;
    void hideMap() { setVisible(false); }
    void showMap() { setVisible(true); }

    using BaseScene::part;
    const std::shared_ptr<Text>& scoreText() const { return scoreText_; }
    // The marks in the order they were added (scene by scene, slot by slot).
    const std::vector<std::shared_ptr<runtime::DisplayObject>>& marks() const { return marks_; }

    enum class Mark : std::uint8_t { Done, ToPlay, Locked };
    static Mark markOf(const std::vector<SceneInfo>& scenes, std::uint32_t scene,
                       std::uint32_t slot);

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    const MapContent& content_;
    std::shared_ptr<Text> scoreText_;
    std::vector<std::shared_ptr<runtime::DisplayObject>> marks_;
    std::vector<std::string> closed_;
};

}  // namespace engine
