#pragma once
// The story's end screen of games A and B ("LastScene"). It sends SCENE_FINISHED with itself
// on a click anywhere (game A) or on "exit" (game B); game B's store buttons open the store
// pages of the pack's other two games and leave the screen up.
#include "engine/screens/DialogScreen.h"

namespace engine {

class EndScreen : public DialogScreen {
  public:
    static constexpr const char* kVelmoraStoreId = "air.com.quillvane.hovelmora";
    static constexpr const char* kOssenbyStoreId = "air.com.brenwick.hiddenobjectossenby";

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
