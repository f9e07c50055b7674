/*
 * Loads a layout, then the pictures its entries name, one at a time, and reports by event.
 * loadJson leads through onJsonLoaded to json_loaded, or through failLayout to a load error.
 * loadImgsVector starts a cycle: loadNext begins a load and returns, and onPicture stores the
 * result and calls loadNext again, until imgs_loaded goes out with one slot per entry. _imgsCount
 * is the entry in hand and advances with _imgsVector. A picture that fails is noted in problems_
 * and does not stop the cycle.
 */
#include "launcher/DataManager.h"

#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/module/ModuleEvents.h"

namespace launcher {

namespace {

constexpr const char* kTag = "DataManager";

// An entry may be the url itself or a map with a "url" text. Anything else gives empty text, which
// loadNext records as naming no picture.
std::string urlOf(const runtime::Value& item) {
    if (item.isString()) return item.toString();
    const runtime::Value url = item.isMap() ? item.get("url") : runtime::Value();
    return url.isString() ? url.toString() : std::string();
}

}  // namespace

DataManager::DataManager()
    : _urlLoader(std::make_shared<runtime::FileLoader>()),
      _loader(std::make_shared<runtime::PictureLoader>()) {
    _urlLoader->addEventListener(runtime::Event::COMPLETE,
                                 [this](runtime::Event&) { onJsonLoaded(); });
    _urlLoader->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [this](runtime::Event& e) {
        const auto* error = dynamic_cast<runtime::LoadErrorEvent*>(&e);
        failLayout(error ? error->text() : "cannot read the layout");
    });
    _loader->addEventListener(runtime::Event::COMPLETE, [this](runtime::Event&) {
        auto picture = _loader->content();
        if (picture) picture->setSmoothing(true);
        onPicture(std::move(picture));
    });
    _loader->addEventListener(runtime::LoadErrorEvent::IO_ERROR,
                              [this](runtime::Event&) { onPicture(nullptr); });
}

DataManager::~DataManager() {
    destroy();
}

void DataManager::loadJson(std::string_view address) {
    if (_urlLoader) _urlLoader->load(address);
}

void DataManager::onJsonLoaded() {
    std::string error;
    const auto parsed = runtime::parseJson(_urlLoader->data(), &error);
    if (!parsed) return failLayout("the layout " + _urlLoader->url() + " is malformed: " + error);
    if (!parsed->isMap())
        return failLayout("the layout " + _urlLoader->url() + " is not an object");
    CustomEvent event(CustomEvent::JSON_LOADED, *parsed);
    dispatchEvent(event);
}

void DataManager::failLayout(const std::string& text) {
    problems_.push_back(text);
    runtime::logError(kTag, text);
    // The same event type as a failed read, so listeners handle unreadable and malformed layouts
    // alike.
    runtime::LoadErrorEvent event(text);
    dispatchEvent(event);
}

void DataManager::loadImgsVector(runtime::ValueList list) {
    _imgsJsonArr = std::move(list);
    _imgsCount = 0;
    _imgsVector.clear();
    decoded_.clear();
    loadNext();
}

void DataManager::loadNext() {
    if (!_loader) return;  // destroyed
    while (_imgsCount < _imgsJsonArr.size()) {
        const std::string url = urlOf(_imgsJsonArr[_imgsCount]);
        if (url.empty()) {
            // The count starts at 0 and the message at 1, so the first entry is called "entry 1".
            problems_.push_back("entry " + std::to_string(_imgsCount + 1) + " names no picture");
            runtime::logError(kTag, problems_.back());
            // The null slot keeps later pictures in line with their entries.
            _imgsVector.push_back(nullptr);
            ++_imgsCount;
            continue;
        }
        // Failed urls are in the map too, with null, so a repeated one is not tried again but
        // still gets its null slot and its own problem text.
        const auto seen = decoded_.find(url);
        if (seen == decoded_.end()) {
            _loader->load(url);  // the next starts when this one has finished
            return;
        }
        // A name met before: a picture of its own over the pixels decoded then.
        addPicture(url,
                   seen->second ? std::make_shared<runtime::Bitmap>(seen->second, true) : nullptr);
    }
    // All state is reset before the event goes out, so a listener can start a new list from inside
    // it without having that list wiped here.
    _imgsCount = 0;
    _imgsJsonArr.clear();
    decoded_.clear();
    CustomEvent event(CustomEvent::IMGS_LOADED, std::move(_imgsVector));
    _imgsVector = {};
    dispatchEvent(event);
}

void DataManager::onPicture(std::shared_ptr<runtime::Bitmap> picture) {
    if (_imgsCount >= _imgsJsonArr.size()) return;  // a load the list no longer holds
    // Read before addPicture, which moves _imgsCount on to the next entry.
    const std::string url = urlOf(_imgsJsonArr[_imgsCount]);
    // The pixels are taken while the picture is still held; the next line moves it away.
    decoded_[url] = picture ? picture->bitmapData() : nullptr;
    addPicture(url, std::move(picture));
    loadNext();
}

void DataManager::addPicture(const std::string& url, std::shared_ptr<runtime::Bitmap> picture) {
    if (!picture) problems_.push_back(url + " did not load");
    _imgsVector.push_back(std::move(picture));
    ++_imgsCount;
}

void DataManager::destroy() {
    // The null checks allow repeated calls, as when the destructor runs after an earlier destroy.
    if (_urlLoader) _urlLoader->close();
    _urlLoader.reset();
    if (_loader) _loader->unload();
    _loader.reset();
}

}  // namespace launcher
