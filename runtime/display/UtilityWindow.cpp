/*
 * Keeps one process-wide list of open utility windows and the switch that permits opening them.
 * The switch starts off, so setSupported(true) has to come before open(), which otherwise returns
 * null, as it does for a width or height below 1. Each window creates its own secondary stage.
 */
#include "runtime/display/UtilityWindow.h"

#include "runtime/display/Stage.h"

namespace runtime {

namespace {

bool& supportedFlag() {
    static bool supported = false;
    return supported;
}

std::vector<std::shared_ptr<UtilityWindow>>& windows() {
    static std::vector<std::shared_ptr<UtilityWindow>> list;
    return list;
}

}  // namespace

bool UtilityWindow::isSupported() {
    return supportedFlag();
}

void UtilityWindow::setSupported(bool supported) {
    supportedFlag() = supported;
}

std::shared_ptr<UtilityWindow> UtilityWindow::open(std::string title, int width, int height) {
    if (!isSupported() || width < 1 || height < 1) return nullptr;
    auto window = std::make_shared<UtilityWindow>(std::move(title), width, height);
    windows().push_back(window);
    return window;
}

const std::vector<std::shared_ptr<UtilityWindow>>& UtilityWindow::openWindows() {
    return windows();
}

// Drops only the list's references; a window that a caller still holds lives on with its stage.
void UtilityWindow::closeAll() {
    windows().clear();
}

UtilityWindow::UtilityWindow(std::string title, int width, int height)
    : title_(std::move(title)),
      width_(width),
      height_(height),
      stage_(Stage::createSecondary(width, height)) {
    stage_->setScaleMode(ScaleMode::NoScale);
    stage_->setAlign(StageAlign::TopLeft);
}

UtilityWindow::~UtilityWindow() = default;

}  // namespace runtime
