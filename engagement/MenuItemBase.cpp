/*
 * Draws one menu item from its XML node. Building copies the node's attributes over the default
 * fields, creates the medium, then applies scale, filters and opacity. Creation and the plain
 * filter step are virtual, so a derived item can extend them, while the filter overload with a
 * pointer flag picks normal or rollover values. Text goes through its own path, which remembers
 * the last shown string to avoid needless updates.
 */
#include "engagement/MenuItemBase.h"

#include <cstdlib>

#include "engagement/AssetLibrary.h"
#include "engagement/MenuScreen.h"
#include "hostbase/settings/GameConfig.h"
#include "runtime/core/Log.h"
#include "runtime/core/Xml.h"
#include "runtime/display/Bitmap.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace engagement {
namespace {

constexpr const char* kTag = "overlay";
// Every overlay text is set in the host's own font of this name.
constexpr const char* kOverlayFont = "Cooper Black";

// The fallback applies only to an absent attribute; one that is present goes to the number reader
// whatever it holds.
double numberOr(pugi::xml_node node, const char* name, double fallback) {
    return runtime::attributeText(node, name) ? runtime::attributeNumber(node, name) : fallback;
}

bool isTrue(pugi::xml_node node, const char* name) {
    return runtime::attributeText(node, name) == "true";
}

}  // namespace

// The node is a light handle into the parsed document and the screen is held by reference, so both
// must outlive the item.
MenuItemBase::MenuItemBase(const MenuScreen& mScreen, pugi::xml_node mData)
    : screen_(mScreen), data_(mData) {}

std::uint32_t MenuItemBase::parseColour(const std::string& text, std::uint32_t fallback) {
    if (text.empty()) return fallback;
    // The prefix needs at least one character after it. "0xFF0000" is read from "FF0000" in base
    // 16 as 16711680, while a bare "0x" is tried as decimal and stops at the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* begin = text.c_str() + (hex ? 2 : 0);
    char* end = nullptr;
    const unsigned long value = std::strtoul(begin, &end, hex ? 16 : 10);
    // Rejects text with no digits or with anything left over, so "12px" gives the fallback rather
    // than 12.
    if (end == begin || *end != '\0') return fallback;
    return static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
}

// Kept out of the constructor because virtual calls made there would not reach a derived class's
// create or applyFilters.
void MenuItemBase::build() {
    pullValuesFromNode();
    create();
    if (runtime::attributeText(data_, "scaleX"))
        setScaleX(runtime::attributeNumber(data_, "scaleX"));
    if (runtime::attributeText(data_, "scaleY"))
        setScaleY(runtime::attributeNumber(data_, "scaleY"));
    applyFilters();
    setAlpha(numberOr(data_, "alpha", 1));
}

void MenuItemBase::pullValuesFromNode() {
    const auto take = [&](const char* name, std::string& field) {
        // An absent attribute leaves the field as it is, so the defaults declared in the class
        // survive.
        if (auto value = runtime::attributeText(data_, name)) field = std::move(*value);
    };
    take("action", myAction);
    take("color", myColor);
    take("rollover", myRolloverColor);
    take("text", myText);
    take("fontsize", myFontSize);
    take("font", myFont);
    take("align", myAlign);
}

bool MenuItemBase::isText() const {
    return runtime::attributeText(data_, "medium") == "text";
}

void MenuItemBase::create() {
    const auto medium = runtime::attributeText(data_, "medium").value_or("");
    const double w = runtime::attributeNumber(data_, "width");
    const double h = runtime::attributeNumber(data_, "height");
    if (medium == "text") {
        createText();
    } else if (medium == "bitmap") {
        const auto source = runtime::attributeText(data_, "source").value_or("");
        if (auto picture = AssetLibrary::getPicture(source)) {
            picture->setSmoothing(true);
            addChild(std::move(picture));
        } else {
            // Logged, and the item stays empty: the rest of the menu still builds.
            runtime::logError(kTag, screen_.parentMenuName + ": no picture named \"" + source +
                                        "\" in the asset library");
        }
    } else if (medium == "rect" || medium == "rectFilled") {
        // The two kinds differ only in fill opacity: "rect" keeps its width and height in the
        // graphics but shows nothing.
        graphics().beginFill(parseColour(myColor, 0), medium == "rect" ? 0.0 : 1.0);
        graphics().drawRect(0, 0, w, h);
        graphics().endFill();
    }
}

void MenuItemBase::createText() {
    // Allows a rebuild: the old field leaves the display list, and lastText is emptied so that
    // setText does not take the new field for up to date.
    if (text_) removeChild(text_);
    text_ = std::make_shared<runtime::TextField>();
    lastText.clear();
    text_->setEmbedFonts(runtime::attributeText(data_, "embedFont") != "false");
    pullValuesFromNode();
    // Must follow the attribute pull, which would otherwise put the node's own "font" back.
    myFont = kOverlayFont;
    runtime::TextFormat format;
    format.font = myFont;
    // A size that does not start with a number becomes 0.
    format.size = std::atof(myFontSize.c_str());
    format.color = parseColour(myColor, 0);
    format.align = myAlign;
    format.bold = isTrue(data_, "bold");
    if (runtime::attributeText(data_, "leading"))
        format.leading = runtime::attributeNumber(data_, "leading");
    text_->setDefaultTextFormat(format);
    const bool selectable = isTrue(data_, "selectable");
    text_->setSelectable(selectable);
    // Unselectable text ignores the pointer, leaving it to the item around the field.
    text_->setMouseEnabled(selectable);
    text_->setMultiline(true);
    text_->setWordWrap(true);
    text_->setWidth(runtime::attributeNumber(data_, "width"));
    text_->setHeight(runtime::attributeNumber(data_, "height"));
    setText();
    addChildAt(text_, 0);
}

// Placeholders are replaced first, so a line-break mark inside a replacement value is converted
// too.
void MenuItemBase::setText() {
    std::string text = hostbase::GameConfig::replaceText(myText);
    // Turns the two characters backslash and n into one real line break. The search resumes just
    // after the inserted break, so each mark is handled once.
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    if (text == lastText) return;
    text_->setText(text);
    lastText = text;
    // Centres the text vertically with a 1-unit lift: a height of 40 and a text height of 24 give
    // 7. Text taller than the box gets a negative y and overflows at both ends.
    text_->setY((runtime::attributeNumber(data_, "height") - text_->textHeight()) / 2 - 1);
}

void MenuItemBase::setTextColour(std::uint32_t colour) {
    // Items of another medium have no field, so callers need not check first.
    if (!text_) return;
    text_->setTextColor(colour);
}

// The resting look, as used by build.
void MenuItemBase::applyFilters() {
    applyFilters(false);
}

void MenuItemBase::applyFilters(bool pointerOver) {
    const auto filters = runtime::childrenNamed(data_, "filter");
    if (filters.empty()) return;
    // Rebuilt from nothing on each call, so switching between normal and rollover replaces the
    // shadows instead of adding to them.
    myFilters.clear();
    for (const auto& filter : filters)
        if (auto shadow = getBitmapFilter(filter, pointerOver)) myFilters.emplace_back(*shadow);
    setFilters(myFilters);
}

std::optional<runtime::DropShadowFilter> MenuItemBase::getBitmapFilter(pugi::xml_node filter,
                                                                       bool pointerOver) {
    // Stays a null node, which tests as false, when the pointer is away.
    const pugi::xml_node over =
        pointerOver ? runtime::firstChildNamed(filter, "rollover") : pugi::xml_node();
    // Looks in the rollover child first, then the filter, then the default. With a distance of 2
    // on the filter and 4 on its rollover child, the result is 2 at rest and 4 under the pointer;
    // a blurX given only on the filter holds in both states.
    const auto value = [&](const char* name, double fallback) {
        if (over && runtime::attributeText(over, name)) return runtime::attributeNumber(over, name);
        return numberOr(filter, name, fallback);
    };
    const auto colour = [&] {
        const auto text = over && runtime::attributeText(over, "color")
                              ? runtime::attributeText(over, "color")
                              : runtime::attributeText(filter, "color");
        // A missing or unreadable colour gives black.
        return parseColour(text.value_or(""), 0x000000);
    };
    // Other filter types yield nothing, and applyFilters leaves them out of the list.
    if (runtime::attributeText(filter, "type") != "dropShadow") return std::nullopt;
    runtime::DropShadowFilter shadow;
    shadow.distance = value("distance", 0);
    shadow.angle = value("angle", 45);
    shadow.color = colour();
    shadow.alpha = value("alpha", 1);
    shadow.blurX = value("blurX", 5);
    shadow.blurY = value("blurY", 5);
    shadow.strength = value("strength", 2);
    // The cast drops any fraction, so 2.7 becomes 2.
    shadow.quality = static_cast<int>(value("quality", 3));
    return shadow;
}

}  // namespace engagement
