/*
 * Keeps one process-wide list of the fakes that the installed factory makes, so a test can reach
 * the back-end that the code under test created. The list shares ownership, so a fake and its
 * records stay readable after the web view has let go, until the next install or uninstall clears
 * the list.
 */
#include "testing/FakeWebViewBackend.h"

namespace runtime {

namespace {

std::vector<std::shared_ptr<FakeWebViewBackend>>& fakes() {
    static std::vector<std::shared_ptr<FakeWebViewBackend>> all;
    return all;
}

}  // namespace

void FakeWebViewBackend::install() {
    fakes().clear();
    setWebViewBackendFactory([] {
        auto fake = std::make_shared<FakeWebViewBackend>();
        fakes().push_back(fake);
        return fake;
    });
}

void FakeWebViewBackend::uninstall() {
    setWebViewBackendFactory(nullptr);
    fakes().clear();
}

std::shared_ptr<FakeWebViewBackend> FakeWebViewBackend::last() {
    // back() on an empty vector is undefined, hence the check.
    return fakes().empty() ? nullptr : fakes().back();
}

const std::vector<std::shared_ptr<FakeWebViewBackend>>& FakeWebViewBackend::created() {
    return fakes();
}

void FakeWebViewBackend::load(const std::string& url) {
    loads_.push_back(url);
    loading_ = true;
}

void FakeWebViewBackend::stop() {
    ++stops_;
    loading_ = false;
}

void FakeWebViewBackend::show(const std::shared_ptr<Stage>& stage, const Rectangle& viewPort) {
    shown_ = true;
    stage_ = stage;
    viewPort_ = viewPort;
}

void FakeWebViewBackend::hide() {
    shown_ = false;
    stage_.reset();
}

}  // namespace runtime
