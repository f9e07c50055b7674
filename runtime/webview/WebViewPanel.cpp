/*
 * Draws a framed panel with a top bar and shows a page's blocks below it. The constructor creates
 * the fixed children once; layout() sizes them from the viewport and then calls layoutPage(),
 * which rebuilds the page entries. setPage() calls layoutPage() too, with the viewport of the last
 * layout(), so a new page and a new size lead to the same rebuild. Clicks leave through the
 * callbacks given to the constructor.
 */
#include "runtime/webview/WebViewPanel.h"

#include <algorithm>

#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

namespace runtime {

namespace {

constexpr double kCloseWidth = 24;
constexpr double kOpenWidth = 112;
constexpr double kControlHeight = 20;
constexpr double kMargin = 6;

// The mouse is off, so a label over a control does not take its clicks.
std::shared_ptr<TextField> label(std::string_view text, double size, bool bold = false) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(TextFormat("Arial", size, 0x222222, bold));
    field->setMouseEnabled(false);
    field->setSelectable(false);
    field->setText(text);
    return field;
}

// An empty action is allowed: the click then does nothing. With mouseChildren off, the sprite
// itself is the click's target and not a label inside it.
std::shared_ptr<Sprite> control(std::string name, std::function<void()> action) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(std::move(name));
    sprite->setButtonMode(true);
    sprite->setMouseChildren(false);
    sprite->addEventListener(MouseEvent::CLICK, [action = std::move(action)](Event&) {
        if (action) action();
    });
    return sprite;
}

}  // namespace

WebViewPanel::WebViewPanel(std::function<void()> onClose, std::function<void()> onOpenInBrowser,
                           LinkAction onLink)
    : onLink_(std::move(onLink)) {
    setName("webViewPanel");
    content_ = std::make_shared<Sprite>();
    content_->setName("page");
    close_ = control("close", std::move(onClose));
    open_ = control("openInBrowser", std::move(onOpenInBrowser));
    addressField_ = label("", 13);
    addressField_->setName("address");
    message_ = label("This page is shown in the system browser.", 14);
    message_->setWordWrap(true);
    message_->setMultiline(true);
    open_->addChild(label("Open in browser", 12, true))->setPosition(6, 2);
    addChild(addressField_);
    addChild(message_);
    addChild(content_);
    addChild(open_);
    addChild(close_);
}

void WebViewPanel::layout(const Rectangle& viewPort) {
    viewPort_ = viewPort;
    const double w = viewPort.width, h = viewPort.height;
    setPosition(viewPort.x, viewPort.y);
    auto& g = graphics();
    g.clear();
    g.lineStyle(2, 0x555555);
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, w, h);
    g.endFill();
    // Without arguments this ends the outline, so the bar is filled with no border.
    g.lineStyle();
    g.beginFill(0xE4E4E4);
    g.drawRect(0, 0, w, std::min(h, kBarHeight));
    g.endFill();

    const double top = (kBarHeight - kControlHeight) / 2;
    // At a width of 320 the close control starts at 320 - 6 - 24 = 290, the open control at 290 -
    // 6 - 112 = 172, and the address gets 172 - 12 = 160. Below a width of 148 openX stays 0 and
    // the address gets width 0.
    const double closeX = std::max(0.0, w - kMargin - kCloseWidth);
    const double openX = std::max(0.0, closeX - kMargin - kOpenWidth);
    close_->setPosition(closeX, top);
    auto& cg = close_->graphics();
    cg.clear();
    cg.beginFill(0xC8C8C8);
    cg.drawRect(0, 0, kCloseWidth, kControlHeight);
    cg.endFill();
    cg.lineStyle(2, 0x333333);
    cg.moveTo(7, 5), cg.lineTo(kCloseWidth - 7, kControlHeight - 5);
    cg.moveTo(kCloseWidth - 7, 5), cg.lineTo(7, kControlHeight - 5);

    open_->setPosition(openX, top);
    auto& og = open_->graphics();
    og.clear();
    og.beginFill(0xC8C8C8);
    og.drawRoundRect(0, 0, kOpenWidth, kControlHeight, 6);
    og.endFill();

    addressField_->setPosition(kMargin, top);
    addressField_->setWidth(std::max(0.0, openX - 2 * kMargin));
    addressField_->setHeight(kControlHeight);
    message_->setPosition(kMargin, kBarHeight + kMargin);
    message_->setWidth(std::max(0.0, w - 2 * kMargin));
    message_->setHeight(std::max(0.0, h - kBarHeight - 2 * kMargin));
    layoutPage();
}

void WebViewPanel::setPage(PageText page) {
    page_ = std::move(page);
    layoutPage();
}

void WebViewPanel::layoutPage() {
    while (content_->numChildren() > 0) content_->removeChildAt(content_->numChildren() - 1);
    message_->setVisible(page_.blocks.empty());
    const double w = viewPort_.width, h = viewPort_.height;
    constexpr double kPad = 16, kGap = 8, kLinkH = 34;
    const double inner = std::max(0.0, w - 2 * kPad);
    content_->setPosition(kPad, kBarHeight + kPad);
    double y = 0;
    int links = 0;
    for (const auto& block : page_.blocks) {
        // Height left below the bar, both pads and the blocks placed so far: in a 480 high
        // viewport 480 - 28 - 32 = 420 at first, then 378 after one link (34 + 8).
        const double room = h - kBarHeight - 2 * kPad - y;
        if (block.kind == PageBlock::Kind::Link) {
            // The first block that does not fit ends the page; later ones are dropped too, even
            // shorter ones, so the shown text has no gaps.
            if (room < kLinkH) break;
            const double lw = std::min(inner, 460.0);
            // The href is copied into the handler, as page_ may be replaced later. links++ counts
            // links only, so headings between them leave no hole in the names.
            auto entry = control("link" + std::to_string(links++), [this, href = block.href] {
                if (onLink_) onLink_(href);
            });
            auto& g = entry->graphics();
            g.beginFill(0xE8EEF9);
            g.lineStyle(1.5, 0x3366CC);
            g.drawRoundRect(0, 0, lw, kLinkH, 10);
            g.endFill();
            auto text = label(block.text, 15, true);
            text->setTextColor(0x1A4DB3);
            text->setDefaultTextFormat(TextFormat("Arial", 15, 0x1A4DB3, true, false, "center"));
            // Set again so that the text takes the centred format given just above.
            text->setText(block.text);
            text->setWidth(lw);
            text->setHeight(kLinkH);
            text->setY((kLinkH - text->textHeight() - 4) / 2);
            entry->addChild(text);
            entry->setPosition((inner - lw) / 2, y);
            content_->addChild(entry);
            y += kLinkH + kGap;
            continue;
        }
        const bool heading = block.kind == PageBlock::Kind::Heading;
        auto text = label("", heading ? 22 : 14, heading);
        text->setDefaultTextFormat(
            TextFormat("Arial", heading ? 22 : 14, 0x222222, heading, false, "center"));
        // Wrapping and width come before the text is measured, since textHeight() depends on where
        // the lines break.
        text->setWordWrap(true);
        text->setMultiline(true);
        text->setWidth(inner);
        text->setText(block.text);
        const double th = text->textHeight() + 4;
        if (room < th) break;
        text->setHeight(th);
        text->setY(y);
        content_->addChild(text);
        y += th + kGap;
    }
}

void WebViewPanel::setAddress(std::string_view address) {
    address_ = address;
    addressField_->setText(address);
}

}  // namespace runtime
