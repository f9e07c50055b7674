#pragma once
// The search-type choice over the map in the games with dialog screens: pictures, silhouettes,
// words (and anagrams where the game has them) or back to the map. Outside CASUAL, past the first
// scene, a search type is open only when it was finished in the scene before; done ones show their
// stored score.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/screens/DialogScreen.h"

namespace engine {

class ModeSelectScreen : public DialogScreen {
  public:
    // Reads the chosen scene and the record of the running controller, which must be set.
    explicit ModeSelectScreen(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);

    // The button payload of a search-type slot ("ByPicture" ...).
    static const char* payloadOf(std::uint32_t slot);
    bool locked(std::uint32_t slot) const;

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    void setUpLocks();
    std::vector<bool> locked_;
};

// Whether slot t of scene i is locked by the rule of the previous scene (NORMAL, EXPERT).
bool searchTypeLocked(const std::vector<class SceneInfo>& scenes, std::uint32_t scene,
                      std::uint32_t slot);

}  // namespace engine
