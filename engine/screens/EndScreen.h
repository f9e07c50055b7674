#pragma once
// The story's end screen ("LastScene"). It sends SCENE_FINISHED with itself on a click
// anywhere or, in a game with store links, on "exit"; the store buttons open the store pages
// of the pack's other games and leave the screen up.
#include "engine/screens/DialogScreen.h"

namespace engine {

class EndScreen : public DialogScreen {
  public:
    explicit EndScreen(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~EndScreen() override;
    void destroy() override;

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    void finish();
    runtime::ListenerId tap_ = 0;
};

}  // namespace engine
