/*
 * Builds the log field, then the window with its status line and command buttons, and appends
 * lines to the log. createConsole() comes first: log() drops its text while there is no log field.
 * The scroll listener and log() share the followNewest_ flag, one recording whether the view is at
 * the end, the other reading it to decide whether to scroll.
 */
#include "host/TestHarness.h"

#include <limits>

#include "host/ButtonLayout.h"
#include "host/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/display/UtilityWindow.h"
#include "runtime/text/TextField.h"

namespace host {

using hostbase::ICommand;

const runtime::TextFormat TestHarness::INFO_FORMAT{"Arial", 16, 0x000000, true};
const runtime::TextFormat TestHarness::ERROR_FORMAT{"Arial", 16, 0xFF0000, true};

void TestHarness::createConsole(const std::vector<std::shared_ptr<ICommand>>& commands) {
    logText_ = std::make_shared<runtime::TextField>();
    logText_->setName("log");
    logText_->setMultiline(true);
    logText_->setWordWrap(true);
    logText_->setBorder(true);
    logText_->setDefaultTextFormat(runtime::TextFormat("Arial", 10));
    logText_->setWidth(570);
    logText_->setHeight(570);
    logText_->setX(10);
    logText_->setY(10);
    logText_->setText("[Sandbox Start]");
    // The listener takes the field as a raw pointer because the field holds the listener; a shared
    // pointer would make the field keep itself alive.
    logText_->addEventListener(runtime::TextField::SCROLL,
                               [field = logText_.get(), follow = followNewest_](runtime::Event&) {
                                   *follow = field->scrollV() >= field->maxScrollV();
                               });

    window_ = runtime::UtilityWindow::open("Test Console", 600, 800);
    // The log field already exists here, so log() works without a window; the controls and status
    // line stay null.
    if (!window_) return;

    controls_ = std::make_shared<runtime::Sprite>();
    controls_->setName("controls");
    status_ = std::make_shared<runtime::TextField>();
    status_->setName("status");
    status_->setSelectable(false);
    status_->setDefaultTextFormat(INFO_FORMAT);
    status_->setText("Ready");
    status_->setWidth(1024);
    // Measured after the text and format are set, as textHeight depends on both.
    status_->setHeight(status_->textHeight() + 4);
    controls_->addChild(status_);

    const double statusHeight = status_->height();
    // The buttons get what the status line leaves of 120: a status height of 24 leaves 96.
    ButtonLayout row({0, statusHeight, 1024, 120 - statusHeight}, 4);
    for (const auto& c : commands) row.addButton(std::make_shared<SimpleButton>(c));
    row.attach(*controls_);
    row.layout();
    controls_->setX(0);
    controls_->setY(logText_->y() + logText_->height());

    window_->stage()->addChild(controls_);
    window_->stage()->addChild(logText_);
    window_->activate();
}

void TestHarness::log(const std::string& msg, int level) {
    if (!logText_) return;
    // Taken before the append, so the error format covers just the new line. After the initial 15
    // characters, logging "bad" at level 1 colours 15 to 19, line break included.
    const std::size_t begin = logText_->length();
    logText_->appendText("\n" + msg);
    // Must precede the trimming, which shifts the positions: at 100040 characters the first 40 are
    // cut and begin no longer fits.
    if (level != 0) logText_->setTextFormat(ERROR_FORMAT, begin, logText_->length());
    // The newest characters stay; the oldest go.
    if (logText_->length() > kLogLimit)
        logText_->replaceText(0, logText_->length() - kLogLimit, "");
    // Past the end: the field shows its last lines, laid out only when drawn.
    if (*followNewest_) logText_->setScrollV(std::numeric_limits<int>::max());
}

}  // namespace host
