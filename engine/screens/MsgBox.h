#pragma once
// The message box of the games with box dialogs, over a dark sheet that covers the whole scene. Its
// type says what it is: 1 the new-game-or-continue offer, 2 the search-type choice, 3 a message
// that a tap anywhere closes (it holds a running countdown while it shows), 4 the difficulty
// choice, 5 the time-up dialog. Every button is a child named by its payload and sends it as
// BUTTON_CLICKED; the box itself acts on none.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"

namespace engine {

class TimeManager;

class MsgBox : public BaseScene {
  public:
    static constexpr std::uint32_t kContinueOffer = 1;
    static constexpr std::uint32_t kSearchType = 2;
    static constexpr std::uint32_t kClickToClose = 3;
    static constexpr std::uint32_t kDifficulty = 4;
    static constexpr std::uint32_t kTimeUp = 5;

    static constexpr const char* kContinueTitle =
        "DO YOU WANT TO START\nA NEW GAME OR CONTINUE\nYOUR SAVED PROGRESS?";
    static constexpr const char* kDifficultyHelp =
        "CASUAL: NO TIME LIMIT AND QUICK HINT.\nALL MODES AVAILABLE FOR EACH\nUNLOCKED "
        "LEVEL.\n\n\n\n\n\nNORMAL: TWO-MINUTE TIME LIMIT AND SLOWER HINT.\nEACH USE OF HINT "
        "COSTS 5 SECONDS.\nONLY THOSE MODES YOU'VE PLAYED IN THE PREVIOUS\nLEVELARE AVAILABLE IN "
        "THE NEXT ONE.\n\n\n\n\n\nEXPERT: BONUS MODE FOR THOSE WHO GOT\nALL STARS ON ALL LEVELS "
        "IN EITHER\nCASUAL OR NORMAL MODE.";

    MsgBox(std::string_view title, std::uint32_t type, std::string_view text = "",
           std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~MsgBox() override;

    std::uint32_t type() const { return _msgType; }
    const std::string& title() const { return txt_1; }
    const std::string& text() const { return txt_2; }
    // Removes every child and the box; a second call does nothing more.
    void destroy() override;
    using BaseScene::part;
    // Tints a button towards a colour and stops its clicks.
    void lockButton(std::string_view payload, double fraction, std::uint32_t colour);

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    std::string tableOf() const;
    void placeDifficultyButtons();
    void markSearchTypes();
    void close();

    std::uint32_t _msgType;
    std::string txt_1;
    std::string txt_2;
    std::shared_ptr<runtime::DisplayObject> bg;
    std::shared_ptr<Text> tf_1;
    std::shared_ptr<Text> tf_2;
    double boardW_ = 0;
    double boardH_ = 0;
    bool destroyed_ = false;
    runtime::ListenerId tap_ = 0;
    std::weak_ptr<TimeManager> held_;  // the countdown a click-to-close box paused
};

}  // namespace engine
