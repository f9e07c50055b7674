#pragma once
// The story's cut-scene player (games with a story): one chapter of dialogue before each story
// scene, a line at a time. Its continue button ("0") steps to the next line; past the last
// one it sends CUTSCENE_FINISHED. With the game's intro each chapter opens with a short intro;
// without it the character stands on location beside the phone, sized by the speaker tag of
// each line ("V:", "B:", anything else), which is never shown.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"
#include "engine/flow/FlowContent.h"
#include "runtime/time/Tween.h"

namespace engine {

class BaseCutScene : public BaseScene {
  public:
    static constexpr double kIntroSeconds = 1.6;
    static constexpr double kPortraitSeconds = 1;
    static constexpr double kSmall = 0.75;

    // dialogues: the story's chapters (null: the running controller's).
    explicit BaseCutScene(const Dialogues* dialogues = nullptr,
                          std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~BaseCutScene() override;

    // The chapter index; one past the table reads as its last chapter.
    std::uint32_t currentDialog() const { return _currentDialog; }
    void setCurrentDialog(std::uint32_t chapter) { _currentDialog = chapter; }
    std::uint32_t dialogStep() const { return _dialogStep; }

    void showDialogScene();
    void hideDialogScene();
    void playDialog();
    void destroy() override;

    // The line shown, without its speaker tag.
    const std::shared_ptr<Text>& line() const { return tf_1; }
    std::size_t chapterCount() const { return dialogsArr.size(); }
    using BaseScene::part;

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    const std::vector<std::string_view>& chapter() const;
    void showLine();
    void playIntro();
    void resetIntro();
    void sizePortraits(std::string_view tag);
    void tweenTo(const std::shared_ptr<runtime::DisplayObject>& target, double delay,
                 double seconds, std::map<std::string, double> props, std::function<void()> then);
    void stopTweens();

    std::uint32_t _currentDialog = 0;
    std::uint32_t _dialogStep = 0;
    std::shared_ptr<Text> tf_1;
    Dialogues dialogsArr;
    bool intro_;
    std::vector<runtime::TweenId> tweens_;
};

}  // namespace engine
