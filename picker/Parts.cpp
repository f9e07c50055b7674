/*
 * Makes the named sprites and text fields from which the picker's pages are put together. button
 * and marker both start from container, which sets the name and position; the caller adds the
 * result to the display tree.
 */
#include "picker/Parts.h"

#include "runtime/art/SymbolLibrary.h"
#include "runtime/text/TextFormat.h"

namespace picker {

std::shared_ptr<runtime::Sprite> container(std::string name, const layout::Box& at) {
    auto c = std::make_shared<runtime::Sprite>();
    c->setName(std::move(name));
    c->setPosition(at.x, at.y);
    return c;
}

std::shared_ptr<runtime::Sprite> button(std::string name, const runtime::SymbolLibrary& art,
                                        std::string_view symbol, const layout::Box& at,
                                        bool centred) {
    auto b = container(std::move(name), at);
    b->setButtonMode(true);
    auto face = art.createSymbol(symbol);
    // In a 104 x 40 box the face goes to (52, 20); an uncentred picture stays at (0, 0), the box's
    // corner.
    if (centred) face->setPosition(at.w / 2, at.h / 2);
    b->addChild(std::move(face));
    return b;
}

std::shared_ptr<runtime::Sprite> marker(std::string name, const layout::Box& box) {
    auto m = container(std::move(name), box);
    // The fill has alpha 0, yet the rectangle still gives the otherwise empty sprite its size.
    // With the mouse switched off, taps go to whatever lies beneath.
    m->graphics().beginFill(0x000000, 0);
    m->graphics().drawRect(0, 0, box.w, box.h);
    m->graphics().endFill();
    m->setMouseEnabled(false);
    m->setMouseChildren(false);
    return m;
}

std::shared_ptr<runtime::TextField> field(std::string name, const layout::Box& box, double size) {
    auto f = std::make_shared<runtime::TextField>();
    f->setName(std::move(name));
    runtime::TextFormat format;
    format.font = "Arial";
    format.size = size;
    format.color = 0xFFFFFF;
    f->setDefaultTextFormat(format);
    f->setPosition(box.x, box.y);
    f->setWidth(box.w);
    f->setHeight(box.h);
    return f;
}

}  // namespace picker
