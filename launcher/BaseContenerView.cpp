/*
 * Builds a view's children from a JSON layout in two stages, each announced by an event of the
 * data manager. onJsonLoaded keeps the entry list and asks for the pictures; onImgsLoaded then
 * pairs picture i with entry i and passes both to build, which offers buttons and holders to
 * subclasses through addToModel and addCustomBtn. Problems gather in one notice that is redrawn
 * for each new one. The base graphicsAdded closes the manager's loaders, after which loadJson does
 * nothing.
 */
#include "launcher/BaseContenerView.h"

#include <algorithm>

#include "launcher/Text.h"
#include "runtime/core/Log.h"
#include "runtime/module/ModuleEvents.h"

namespace launcher {

namespace {

constexpr const char* kTag = "BaseContenerView";
constexpr double kStageWidth = 1024;
constexpr double kStageHeight = 600;
constexpr double kNoticeWidth = 760;

// Returns false and leaves `out` untouched when the value is not a number; nothing is converted
// from other types.
bool number(const runtime::Value& entry, const char* key, double& out) {
    const runtime::Value v = entry.get(key);
    if (!v.isNumber()) return false;
    out = v.toNumber();
    return true;
}

// A value that is not text reads as empty, so an entry without a usable type ends in build's last
// branch as a bare picture.
std::string text(const runtime::Value& entry, const char* key) {
    const runtime::Value v = entry.get(key);
    return v.isString() ? v.toString() : std::string();
}

}  // namespace

BaseContenerView* BaseContenerView::_instance = nullptr;

BaseContenerView::BaseContenerView() : _dataManager(std::make_shared<DataManager>()) {
    _instance = this;
    // The listeners capture `this`, so a subclass must not let the manager outlive the view.
    _dataManager->addEventListener(CustomEvent::JSON_LOADED, [this](runtime::Event& e) {
        if (auto* event = dynamic_cast<CustomEvent*>(&e)) onJsonLoaded(*event);
    });
    _dataManager->addEventListener(CustomEvent::IMGS_LOADED, [this](runtime::Event& e) {
        if (auto* event = dynamic_cast<CustomEvent*>(&e)) onImgsLoaded(*event);
    });
    _dataManager->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [this](runtime::Event& e) {
        const auto* error = dynamic_cast<runtime::LoadErrorEvent*>(&e);
        showProblem("The list of games could not be loaded (" +
                    (error ? error->text() : std::string("unknown error")) + ").");
    });
}

BaseContenerView::~BaseContenerView() {
    // A newer view may have taken the pointer already; destroying the older one must not clear it.
    if (_instance == this) _instance = nullptr;
}

void BaseContenerView::loadJson(std::string_view url) {
    _dataManager->loadJson(url);
}

void BaseContenerView::onJsonLoaded(CustomEvent& event) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing;
    // the empty value then takes the malformed branch below.
    const auto* parsed = std::any_cast<runtime::Value>(&event.data);
    _jsonObject = parsed ? *parsed : runtime::Value();
    const runtime::Value assets =
        _jsonObject.isMap() ? _jsonObject.get("assets") : runtime::Value();
    const auto* list = assets.asList();
    if (!list || list->empty()) {
        runtime::logError(kTag, "the layout has no \"assets\" entries");
        showProblem("The list of games is empty or malformed.");
        return;
    }
    _jsonArr = *list;
    // Cut before the pictures are requested: of 130 entries the last 2 are neither loaded nor
    // built.
    if (_jsonArr.size() > kMaxEntries) {
        const std::string what = "the layout holds " + std::to_string(_jsonArr.size()) +
                                 " entries; only the first " + std::to_string(kMaxEntries) +
                                 " are built";
        runtime::logError(kTag, what);
        showProblem(what + ".");
        _jsonArr.resize(kMaxEntries);
    }
    _dataManager->loadImgsVector(_jsonArr);
}

void BaseContenerView::onImgsLoaded(CustomEvent& event) {
    const auto* pictures = std::any_cast<Pictures>(&event.data);
    for (std::size_t i = 0; i < _jsonArr.size(); ++i) {
        // Matching by index relies on the manager filling one slot per entry, with null for a
        // failure. A skipped slot would give every later entry the wrong picture.
        auto picture = pictures && i < pictures->size() ? (*pictures)[i] : nullptr;
        if (picture) build(_jsonArr[i], std::move(picture));
    }
    // Covers the null pictures passed over above, which the manager has recorded by text.
    for (const auto& problem : _dataManager->problems()) showProblem(problem + ".");
    if (noticeBoard_) addChild(noticeBoard_);  // over what was built after it
    graphicsAdded();
}

void BaseContenerView::build(const runtime::Value& entry,
                             std::shared_ptr<runtime::Bitmap> picture) {
    const std::string name = text(entry, "name");
    const std::string type = text(entry, "type");
    double px = 0, py = 0;
    // Checked before the type, so no kind of entry is built without both coordinates, even if its
    // picture loaded.
    if (!number(entry, "px", px) || !number(entry, "py", py)) {
        const std::string what = "the entry \"" + name + "\" has no position";
        runtime::logError(kTag, what);
        showProblem(what + ".");
        return;
    }
    if (type == "b" || type == "bCustom") {
        // Measured before the picture is moved into the button, as the pointer is null afterwards.
        const auto size = picture->contentBounds();
        auto button = std::make_shared<Button>(std::move(picture));
        button->setName(name);
        // Button centres the picture on its own origin, so half the size is added to keep px, py
        // as the top left corner. With px 100 and width 60 the button sits at 130 and the picture
        // spans 100 to 160.
        button->setX(px + size.width / 2);
        button->setY(py + size.height / 2);
        button->addEventListener(CustomEvent::CLICK_BTN, [this](runtime::Event& e) {
            if (auto* event = dynamic_cast<CustomEvent*>(&e)) onBtnClick(*event);
        });
        addChild(button);
        if (type == "b")
            addToModel(button);
        else
            addCustomBtn(button, entry);
    } else if (type == "sp" || type == "g") {
        auto holder = std::make_shared<runtime::Sprite>();
        holder->setName(name);
        holder->setX(px);
        holder->setY(py);
        holder->addChild(std::move(picture));
        // A "g" holder and its contents take no mouse input; "sp" keeps the default.
        if (type == "g") {
            holder->setMouseEnabled(false);
            holder->setMouseChildren(false);
        }
        addChild(holder);
        addToModel(holder);
    } else {
        picture->setX(px);
        picture->setY(py);
        addChild(std::move(picture));
    }
}

void BaseContenerView::graphicsAdded() {
    // Safe to end the loaders here because loadNext sends imgs_loaded as its last step and does
    // not touch them afterwards.
    _dataManager->destroy();
}

void BaseContenerView::gameFailed(const std::string& fileName) {
    showProblem("The game " + fileName + " could not be started.");
}

void BaseContenerView::showProblem(const std::string& problem) {
    problems_.push_back(problem);
    std::string lines = "Something went wrong:";
    // The latest few; the log holds them all.
    const std::size_t from = problems_.size() > 4 ? problems_.size() - 4 : 0;
    // With 6 problems `from` is 2, so the third to the sixth are shown.
    for (std::size_t i = from; i < problems_.size(); ++i) lines += "\n" + problems_[i];
    // The board and its text are created together on the first problem, so testing one covers
    // both.
    if (!notice_) {
        noticeBoard_ = std::make_shared<runtime::Sprite>();
        noticeBoard_->setName("notice");
        noticeBoard_->setMouseEnabled(false);
        noticeBoard_->setMouseChildren(false);
        notice_ = std::make_shared<Text>("", Text::kEmbeddedFont, 18,
                                         static_cast<unsigned>(kNoticeWidth - 40), 0xFFFFFF);
        noticeBoard_->addChild(notice_);
    }
    notice_->updateText(lines);
    // Measured after updateText, since the number of lines sets the height; 28 leaves 14 above the
    // text and 14 below.
    const double height = notice_->height() + 28;
    auto& g = noticeBoard_->graphics();
    g.clear();
    g.lineStyle(2, 0xF2C14E);
    g.beginFill(0x1B1030, 0.9);
    g.drawRoundRect(0, 0, kNoticeWidth, height, 24, 24);
    g.endFill();
    notice_->setX((kNoticeWidth - notice_->width()) / 2);
    notice_->setY(14);
    noticeBoard_->setX((kStageWidth - kNoticeWidth) / 2);
    // The board ends 30 above the stage's foot: a height of 100 gives y = 470. From a height of
    // 560 on, it stays at 10 and grows downwards instead.
    noticeBoard_->setY(std::max(10.0, kStageHeight - 30 - height));
    addChild(noticeBoard_);  // on top of everything built so far
}

}  // namespace launcher
