#pragma once
// The multi-game picker module's root. The host reads nothing of the picker but its placed
// children and their names: the backdrop first (with the header, the player's name and
// device-id fields, the quit button and the main-menu location), then the pages "page_1"
// (the three games and the advert slot), "page_2" (more games and the news feed) and
// "page_3" (tips), of which only the first starts visible. Clicks, texts, adverts and feeds
// are the host's; the picker itself does nothing once built.
#include "runtime/display/Sprite.h"

namespace runtime {
class SymbolLibrary;
}

namespace picker {

class PickerApp : public runtime::Sprite {
  public:
    explicit PickerApp(const runtime::SymbolLibrary& art);
};

}  // namespace picker
