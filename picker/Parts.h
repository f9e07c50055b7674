#pragma once
// The picker's building blocks. Named parts follow the host's naming of picker children:
// buttons are plain containers (the host binds their clicks), slots and markers are empty
// containers whose drawn box is the area the host reads.
#include <memory>
#include <string>
#include <string_view>

#include "picker/Layout.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace runtime {
class SymbolLibrary;
}

namespace picker {

// A named container at the box's corner.
std::shared_ptr<runtime::Sprite> container(std::string name, const layout::Box& at = {});
// A button: a container holding the symbol, its registration point at the box's centre
// (buttons) or its top left corner (pictures).
std::shared_ptr<runtime::Sprite> button(std::string name, const runtime::SymbolLibrary& art,
                                        std::string_view symbol, const layout::Box& at,
                                        bool centred = true);
// An invisible, untouchable container whose box is drawn fully transparent.
std::shared_ptr<runtime::Sprite> marker(std::string name, const layout::Box& box);
// A text field in the box, white Arial of the given size.
std::shared_ptr<runtime::TextField> field(std::string name, const layout::Box& box, double size);

}  // namespace picker
