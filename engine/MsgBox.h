#pragma once
// Game C's message box over a dark sheet. Type 3 (click to close) is a tip: it holds a running
// countdown while it shows, and a tap anywhere closes it and lets the countdown run again.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/BaseScene.h"
#include "engine/Text.h"

namespace engine {

class MsgBox : public BaseScene {
  public:
    static constexpr std::uint32_t kClickToClose = 3;

    MsgBox(std::string_view title, std::uint32_t type, std::string_view text = "",
           std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~MsgBox() override;

    std::uint32_t type() const { return type_; }
    void destroy() override;

  private:
    void close();

    std::uint32_t type_;
    bool destroyed_ = false;
    runtime::ListenerId tap_ = 0;
};

}  // namespace engine
