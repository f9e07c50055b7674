/*
 * Draws the box into the clip's own graphics and adds the name as a text field child, wrapped to
 * the box's width.
 */
#include "runtime/art/Placeholder.h"

#include <algorithm>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace runtime {

std::shared_ptr<MovieClip> makePlaceholder(std::string_view name, double width, double height) {
    // Zero, negative and NaN sizes all fail the test and take the default.
    width = width > 0 ? width : 100;
    height = height > 0 ? height : 40;
    auto clip = std::make_shared<MovieClip>();
    clip->setName(std::string(name));
    Graphics& g = clip->graphics();
    g.lineStyle(1, 0x000000);
    g.beginFill(0xFF00FF);
    g.drawRect(0, 0, width, height);
    g.endFill();
    auto label = std::make_shared<TextField>();
    // A height of 30 gives text size 10; a height of 100 is held at 14.
    label->setDefaultTextFormat(TextFormat("Arial", std::clamp(height / 3, 8.0, 14.0), 0x000000));
    label->setSelectable(false);
    label->setMouseEnabled(false);
    label->setWordWrap(true);
    label->setWidth(width);
    label->setAutoSize("left");
    label->setText(name);
    clip->addChild(label);
    return clip;
}

}  // namespace runtime
