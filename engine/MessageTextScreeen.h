#pragma once
// The message board of games A and B: a title and, when not empty, a text below it on the
// game's board. With the tutorial flag it holds a running countdown while it shows. A tap
// anywhere on it closes it and lets the countdown run again.
#include <memory>
#include <string_view>

#include "engine/BaseScene.h"
#include "engine/Text.h"

namespace engine {

class MessageTextScreeen : public BaseScene {
  public:
    MessageTextScreeen(std::string_view title, std::string_view text = "", bool tutorial = false,
                       std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~MessageTextScreeen() override;

    void destroy() override;

  private:
    void close();

    std::shared_ptr<Text> title_;
    std::shared_ptr<Text> text_;
    runtime::ListenerId tap_ = 0;
};

// Holds (pause) and releases (resume) the countdown for a tip, outside CASUAL.
void holdCountdownForTip();
void releaseCountdownAfterTip();
// A tip's close: its tap handler off, the board destroyed, the countdown let go.
void closeTipBoard(BaseScene& board, runtime::ListenerId& tap);

}  // namespace engine
