/*
 * Turns the names of the picker's children into behaviour. bind walks the tree, bindChild picks a
 * binder by the name's first part, and the binders attach commands, banners, news panels or text
 * listeners. slots_ holds the banners in use, feeds_ the panels made so far, and wantedReviews_
 * just those the current page wants; hide, show and showPage work on these lists. showPage clears
 * the old page's banners and wanted panels before it walks the new page. Callbacks that use this
 * object check a weak copy of alive_ first, so they do nothing after it ends.
 */
#include "host/PickerBinding.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "ads/InGameAd.h"
#include "engagement/OverlayManager.h"
#include "host/MultiAppController.h"
#include "host/PackageId.h"
#include "host/ui/StartGameCommand.h"
#include "hostbase/context/SimpleURL.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/ui/InlineCommand.h"
#include "hostbase/ui/StageButtonAdapter.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/text/TextField.h"
#include "services/JUTO.h"
#include "services/QVGameDataAPI.h"
#include "services/ServiceAddresses.h"

namespace host {

using hostbase::ALSettings;
using hostbase::ICommand;
using hostbase::InlineCommand;
using hostbase::SimpleURL;
using hostbase::StageButtonAdapter;
using hostbase::textDebug;

namespace {

// The first three "_"-separated parts of a name; an empty part ends the list, as a missing
// one does.
std::vector<std::string> nameParts(const std::string& name) {
    // "btn_loadgame_fhw" gives btn, loadgame and fhw; a fourth part is dropped; "content__x" gives
    // just content, since its second part is empty.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < 3) {
        const std::size_t end = name.find('_', start);
        std::string part = name.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty()) break;
        parts.push_back(std::move(part));
        if (end == std::string::npos) break;
        // This may equal the name's length, as for "page_"; substr then returns an empty part,
        // which ends the loop, and does not throw.
        start = end + 1;
    }
    return parts;
}

int whole(double v) {
    // lround rounds halves away from zero, so 10.5 becomes 11 and -2.5 becomes -3.
    return static_cast<int>(std::lround(v));
}

std::string rectText(const runtime::Rectangle& r) {
    const auto n = [](double v) { return runtime::Value(v).toString(); };
    return "(x=" + n(r.x) + ", y=" + n(r.y) + ", w=" + n(r.width) + ", h=" + n(r.height) + ")";
}

}  // namespace

PickerBinding::PickerBinding(MultiAppController& controller, std::weak_ptr<runtime::Stage> stage,
                             std::shared_ptr<AppContext> context)
    : controller_(controller), stage_(std::move(stage)), context_(std::move(context)) {
    if (context_) urlHandler_ = context_->urlHandler;
}

PickerBinding::~PickerBinding() {
    *alive_ = false;
    shutDownAd();
    feeds_.clear();
    wantedReviews_.clear();
}

void PickerBinding::log(const std::string& message, int level) const {
    controller_.log(message, level);
}

void PickerBinding::bind(std::shared_ptr<runtime::DisplayObjectContainer> root) {
    root_ = std::move(root);
    walk(*root_);
}

// Hides banners and panels but keeps the flags and lists, from which show restores the same set.
void PickerBinding::hide() {
    if (showingAd_) {
        for (const auto& slot : slots_) slot.banner->hideAd();
    }
    if (showingReview_) hideReviews();
}

void PickerBinding::show() {
    if (showingAd_) {
        for (const auto& slot : slots_) {
            slot.banner->showNextAd();
            slot.banner->showAd();
        }
    }
    if (showingReview_) showReviews();
}

void PickerBinding::shutDownAd() {
    // The list is emptied before the first shutdown, so a call that comes back here meanwhile
    // finds no slot to shut down twice.
    const auto slots = std::move(slots_);
    slots_.clear();
    for (const auto& slot : slots) slot.banner->shutdownAd();
}

void PickerBinding::showNextAd() {
    for (const auto& slot : slots_) slot.banner->showNextAd();
}

// Works on the panels the current page wants, not on all in feeds_, so those of earlier pages are
// left alone. showingReview_ stays set, which lets show bring the panels back.
void PickerBinding::hideReviews() {
    for (const auto& panel : wantedReviews_) panel->hide();
}

void PickerBinding::showReviews() {
    for (const auto& panel : wantedReviews_) panel->show();
}

std::vector<std::shared_ptr<ads::InGameAd>> PickerBinding::banners() const {
    std::vector<std::shared_ptr<ads::InGameAd>> out;
    for (const auto& slot : slots_) out.push_back(slot.banner);
    return out;
}

std::vector<std::shared_ptr<WebViewReviews>> PickerBinding::reviews() const {
    std::vector<std::shared_ptr<WebViewReviews>> out;
    for (const auto& feed : feeds_) out.push_back(feed.panel);
    return out;
}

// Wraps the action so that a button pressed after this binding is destroyed does nothing; the
// actions hold a bare this pointer, which would dangle.
std::shared_ptr<ICommand> PickerBinding::command(const std::string& label,
                                                 std::function<void()> action) {
    std::weak_ptr<bool> alive = alive_;
    return std::make_shared<InlineCommand>(label, [alive, action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

std::string PickerBinding::newsFeedAddress(const std::string& feed) const {
    const std::string platform = context_ ? context_->getPlatformName() : "unknown";
    return services::gameDataUrl("newsfeed/" + platform + "/" + feed);
}

void PickerBinding::walk(const runtime::DisplayObjectContainer& container) {
    const int count = container.numChildren();
    textDebug("children in combo picker: " + std::to_string(count));
    // Binding a child can change the tree, so the live count is checked beside the starting one;
    // the loop never goes past the starting count, even if children are added.
    for (int i = 0; i < count && i < container.numChildren(); ++i) {
        const auto child = container.getChildAt(i);
        if (!child) continue;
        textDebug("child name: " + child->name());
        // The first child is searched whatever its name or visibility; other children are entered
        // just when they are visible pages. A visible page at index 0 is thus walked twice, here
        // and in bindChild, so bindAdSlot and bindNewsFeed look for an existing entry first.
        if (i == 0) {
            textDebug("We look deeper into initial levels, in case something is buried." +
                      child->name());
            if (const auto* inner =
                    dynamic_cast<const runtime::DisplayObjectContainer*>(child.get()))
                walk(*inner);
        }
        bindChild(container, child);
    }
}

void PickerBinding::bindChild(const runtime::DisplayObjectContainer& container,
                              const std::shared_ptr<runtime::DisplayObject>& child) {
    const std::string& name = child->name();
    // The two text fields are matched by full name before the split, as "txt" is not a kind known
    // below.
    if (name == "txt_playerName") {
        if (auto field = std::dynamic_pointer_cast<runtime::TextField>(child))
            bindPlayerName(field);
        return;
    }
    if (name == "txt_deviceId") {
        if (auto field = std::dynamic_pointer_cast<runtime::TextField>(child)) bindDeviceId(field);
        return;
    }
    const auto parts = nameParts(name);
    if (parts.empty()) return;
    const std::string& kind = parts[0];
    if (kind == "page") {
        // A hidden page is skipped here; showPage makes it visible and walks it. With several
        // visible pages the last one reached becomes currentPage_.
        if (!child->visible()) return;
        currentPage_ = child;
        if (const auto* page = dynamic_cast<const runtime::DisplayObjectContainer*>(child.get()))
            walk(*page);
    } else if (kind == "event") {
        if (parts.size() < 3 || parts[1] != "reportGameState") return;
        // "event_reportGameState_mainMenu" reports "main_menu"; other locations pass as they are
        // written in the name.
        engagement::OverlayManager::checkOverlaysWithGameLocation(
            parts[2] == "mainMenu" ? "main_menu" : parts[2]);
    } else if (kind == "content") {
        bindContent(container, child, parts);
    } else if (kind == "btn") {
        bindButton(child, parts);
    }
}

void PickerBinding::bindContent(const runtime::DisplayObjectContainer& container,
                                const std::shared_ptr<runtime::DisplayObject>& child,
                                const std::vector<std::string>& parts) {
    const std::string& name = child->name();
    if (parts.size() < 2) {
        log("Error: " + name + " is a content type but does not have additional parameters", 2);
        return;
    }
    if (parts[1] == "ad300x250") {
        if (parts.size() < 3) {
            log("Error: " + name +
                    " is an game ad but does not have all the needed information.  Format should "
                    "be content_ad300x250_{type}",
                2);
            return;
        }
        // walk enters the first child even when it is hidden, so a hidden page's slot can get
        // here; its banner waits for showPage.
        if (container.visible()) bindAdSlot(child, parts[2]);
    } else if (parts[1] == "webview") {
        if (parts.size() < 3) {
            log("Error: " + name +
                    " is a web view but does not have all the needed information.  Format should "
                    "be content_webview_{feed}",
                2);
            return;
        }
        bindNewsFeed(container, child, parts[2]);
    }
}

void PickerBinding::bindAdSlot(const std::shared_ptr<runtime::DisplayObject>& child,
                               const std::string& id) {
    const auto s = stage_.lock();
    if (!s) return;
    // A slot walked twice keeps its one banner.
    for (const auto& slot : slots_)
        if (slot.child.lock() == child) return;
    showingAd_ = true;
    auto banner = std::make_shared<ads::InGameAd>(*s, context_, id);
    std::weak_ptr<bool> alive = alive_;
    banner->log = [this, alive](const std::string& message, int level) {
        if (!alive.expired()) log(message, level);
    };
    slots_.push_back({child, banner});
    banner->loadAndShowAd(whole(child->x()), whole(child->y()));
}

void PickerBinding::bindNewsFeed(const runtime::DisplayObjectContainer& container,
                                 const std::shared_ptr<runtime::DisplayObject>& child,
                                 const std::string& feed) {
    const std::string address = newsFeedAddress(feed);
    log("Opening newsfeed to " + address, 0);
    const auto s = stage_.lock();
    if (!container.visible() || !s) return;
    // The child's y is relative to the picker, which layoutPicker may have shifted, so the shift
    // is added: a child at 99.6 with a yOffset of -7 gives 100 - 7 = 93.
    const int yOffset = context_ ? context_->yOffset : 0;
    const runtime::Rectangle rect{
        static_cast<double>(whole(child->x())), static_cast<double>(whole(child->y()) + yOffset),
        static_cast<double>(whole(child->width())), static_cast<double>(whole(child->height()))};
    log("showing web view:" + rectText(rect), 0);
    showingReview_ = true;
    std::shared_ptr<WebViewReviews> panel;
    for (const auto& f : feeds_)
        if (f.child.lock() == child) panel = f.panel;
    // A page shown again finds its earlier panel in feeds_ and reuses it.
    if (panel) {
        panel->show();
    } else {
        // Each slot has its own panel, with its own page and rectangle.
        panel = std::make_shared<WebViewReviews>(s, rect, urlHandler_, address);
        feeds_.push_back({child, panel});
    }
    // A child walked twice is listed once, so hide and show reach each panel a single time.
    if (std::find(wantedReviews_.begin(), wantedReviews_.end(), panel) == wantedReviews_.end())
        wantedReviews_.push_back(panel);
}

void PickerBinding::bindButton(const std::shared_ptr<runtime::DisplayObject>& child,
                               const std::vector<std::string>& parts) {
    const std::string& name = child->name();
    if (parts.size() < 2) {
        log("Error: " + name + " is a btn type but does not have additional parameters", 2);
        return;
    }
    // The kinds that need a third part, and the error line when it is missing.
    struct NeedsArgument {
        const char* type;
        // Follows "Error: " and the child's name directly, hence the leading space.
        const char* error;
    };
    // A type that needs an argument must stand both here and in the chain below, spelled alike;
    // without its row here it would be bound with an empty arg.
    static constexpr NeedsArgument kNeedArgument[] = {
        {"showpage",
         " is btn of type showpage but does not have a page number.  Format should be "
         "btn_showpage_[pageNum]"},
        {"moregamescategory",
         " is btn of type moregamescategory but does not have the category name.  Format "
         "should be btn_moregamescategory_[categoryname]"},
        {"openapppurchasepage",
         " is btn of type openAppPurchasePage but does not have the app name.  Format should "
         "be btn_openapppurchasepage_[appname]"},
        {"loadgame",
         " is btn of type loadgame but does not have the game name.  Format should be "
         "btn_loadgame_[gamename], the module name without its file extension"},
    };
    const std::string& type = parts[1];
    if (parts.size() < 3) {
        for (const auto& need : kNeedArgument) {
            if (type == need.type) {
                log("Error: " + name + need.error, 2);
                return;
            }
        }
    }
    const std::string arg = parts.size() > 2 ? parts[2] : std::string();
    std::shared_ptr<ICommand> cmd;
    if (type == "showpage") {
        cmd = command(name, [this, arg] { showPage(arg); });
    } else if (type == "showNextAd") {
        cmd = command(name, [this] { showNextAd(); });
    } else if (type == "moregamescategory") {
        cmd = command(name, [this, arg] { controller_.showMoreGamesCategory(arg); });
    } else if (type == "moregames") {
        cmd = command(name, [this] { controller_.showMoreGames(); });
    } else if (type == "quit") {
        cmd = command(name, [this] { controller_.quitApp(); });
    } else if (type == "openapppurchasepage") {
        cmd = command(name, [this, arg] { openAppPurchasePage(arg); });
    } else if (type == "loadgame") {
        // The name is checked when the button is bound, so a refused module leaves a button
        // without a command, not one that fails when pressed.
        const auto file = controller_.moduleFile(arg + MODULE_EXTENSION);
        if (!file) return;
        cmd = std::make_shared<StartGameCommand>(*file, controller_);
    } else {
        return;
    }
    if (const auto button = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child))
        StageButtonAdapter(button, cmd);
}

// Switches pages: "btn_showpage_2" leads to the child "page_2". An unknown page returns before
// anything is torn down, so the current page stays whole.
void PickerBinding::showPage(const std::string& page) {
    if (!root_) return;
    const auto found = root_->getChildByName("page_" + page);
    if (!found) return;
    // The old page's banners must go before the walk fills slots_ again. Panels are just hidden
    // and dropped from the wanted list; feeds_ keeps them for the page's next visit.
    shutDownAd();
    if (showingReview_) {
        hideReviews();
        wantedReviews_.clear();
        showingReview_ = false;
    }
    // Hiding comes before showing, so asking for the page already shown leaves it visible. The
    // walk comes last, because ads and feeds in a container that is not visible are skipped.
    if (const auto current = currentPage_.lock()) current->setVisible(false);
    currentPage_ = found;
    found->setVisible(true);
    if (const auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(found.get()))
        walk(*container);
}

void PickerBinding::bindPlayerName(const std::shared_ptr<runtime::TextField>& field) {
    nameField_ = field;
    const auto store = runtime::SharedStore::getLocal(PLAYER_STORE);
    const runtime::Value stored = store ? store->data().get("name") : runtime::Value();
    if (!stored.isString() || stored.toString().empty()) {
        storePlayerName(DEFAULT_PLAYER_NAME);
    } else {
        playerName_ = stored.toString();
    }
    field->setText("Welcome " + playerName_);
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<runtime::TextField> weak = field;
    field->addEventListener(runtime::TextField::FOCUS_IN, [this, alive, weak](runtime::Event&) {
        const auto f = weak.lock();
        // Editing starts from the bare name; otherwise the greeting would become part of what is
        // stored.
        if (!alive.expired() && f) f->setText(playerName_);
    });
    field->addEventListener(runtime::TextField::FOCUS_OUT, [this, alive, weak](runtime::Event&) {
        const auto f = weak.lock();
        if (alive.expired() || !f) return;
        // Stores before it greets, since the greeting and the device id check both read
        // playerName_. Input "Ann" is saved as "Ann" and shown as "Welcome Ann"; empty input
        // becomes the default name.
        storePlayerName(f->text().empty() ? std::string(DEFAULT_PLAYER_NAME) : f->text());
        f->setText("Welcome " + playerName_);
        showDeviceIdFor(playerName_);
    });
    field->addEventListener(runtime::Event::CHANGE, [this, alive, weak](runtime::Event&) {
        const auto f = weak.lock();
        if (!alive.expired() && f) showDeviceIdFor(f->text());
    });
}

// Shows the device id field only while the name equals the access code, ignoring case: "aBC"
// matches "Abc". An absent setting gives the default code, but one set to an empty text stays
// empty.
void PickerBinding::showDeviceIdFor(const std::string& name) {
    const auto field = deviceIdField_.lock();
    if (!field) return;
    const auto lower = [](std::string text) {
        // tolower needs a value in the range of unsigned char; a plain char may be negative for
        // non-ASCII bytes.
        for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // An empty code opens nothing.
    const std::string code = lower(
        ALSettings::getSetting(ACCESS_CODE_SETTING).value_or(std::string(DEFAULT_ACCESS_CODE)));
    field->setVisible(!code.empty() && lower(name) == code);
}

void PickerBinding::storePlayerName(const std::string& name) {
    // Set before the store is tried, so the name holds for this run even when it cannot be saved.
    playerName_ = name;
    const auto store = runtime::SharedStore::getLocal(PLAYER_STORE);
    if (!store) return;
    store->data().set("name", name);
    if (store->flush() != runtime::FlushStatus::Flushed)
        log("[ERROR] could not save the player name", 2);
}

void PickerBinding::bindDeviceId(const std::shared_ptr<runtime::TextField>& field) {
    deviceIdField_ = field;
    // Hidden until the player's name is the access code; the id is never logged.
    field->setText(services::JUTO::getJUTO());
    field->setVisible(false);
}

void PickerBinding::openAppPurchasePage(const std::string& packageName) {
    textDebug("open app purchase:" + packageName);
    const auto unable = [&] {
        log("Unable to determine link URL when trying to open app purchase page for: " +
                packageName,
            2);
    };
    if (!isPackageId(packageName) || !context_) return unable();
    const auto link = context_->directLinkFor(packageName);
    if (!link) return unable();
    try {
        services::QVGameDataAPI::logStat(7, packageName);
    } catch (const std::exception& e) {
        // A statistic that throws must not keep the link from opening.
        textDebug(std::string("stat 7 not sent: ") + e.what());
    }
    openLink(*link);
}

void PickerBinding::openLink(const std::string& link) {
    if (urlHandler_) urlHandler_->handleURL(SimpleURL::parseString(link));
}

}  // namespace host
