/*
 * Runs one round of finding items: it draws the items to find from a pool, gives each a slot in
 * the panel and follows each from click to removal. Joining the stage starts it, with the draw
 * before the panel, since the panel is filled from the drawn items. A click on an item reaches
 * itemclicked, which scores; the end of its take reaches itemtaken, which frees the slot, and
 * checkAllTaken then decides on the finish. Depending on listInDrawOrder, the list in play is
 * _hoItemArr or the active part of _itemArr, so code that needs it goes through playList or
 * listedItems. Score, timer and difficulty are shared through Constants.
 */
#include "engine/level/BaseHO.h"

#include <algorithm>
#include <cctype>

#include "engine/GameMain.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameMode.h"
#include "engine/core/HoType.h"
#include "engine/core/SceneTable.h"
#include "engine/flow/BaseController.h"
#include "engine/level/BadClick.h"
#include "engine/level/HoItem.h"
#include "engine/level/PanelHo.h"
#include "engine/level/RunningLevel.h"
#include "engine/level/TimeManager.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Tween.h"

namespace engine {

namespace {

constexpr int kScrambleRounds = 24;  // shuffles of a word at most

// gameMode counts only in games that have modes at all; elsewhere its value is ignored.
bool storyPlay() {
    return Constants::settings().hasGameMode && Constants::gameMode == GameMode::STORY;
}

}  // namespace

BaseHO* BaseHO::_instance = nullptr;

BaseHO::BaseHO(std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseGameScene(std::move(library)) {
    _instance = this;
}

BaseHO::~BaseHO() {
    *alive_ = false;
    // A newer level may have registered itself already, and its entry must survive the end of this
    // one.
    if (_instance == this) _instance = nullptr;
}

// Cuts the symbol at "_item" and turns the first underscore left into a blank: "red_ball_item2"
// becomes "red ball". A symbol without "_item" is kept whole.
std::string BaseHO::itemWord(std::string_view symbol) {
    std::string word(symbol.substr(0, symbol.find("_item")));
    if (const auto blank = word.find('_'); blank != std::string::npos) word[blank] = ' ';
    return word;
}

// Works word by word and keeps the first and last letter of each in place. Words of up to three
// letters are only lower-cased, so in "Red Candle" the first becomes "red" and the second shuffles
// just "andl".
std::string BaseHO::anagram(std::string_view name) {
    std::string out;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        std::string word = lowerCaseWord(std::string(name.substr(start, end - start)));
        if (word.size() > 3) {
            // Shuffled again (a few times at most) while most middle letters stay in place,
            // so a player never gets the word itself to find.
            const std::string middle = word.substr(1, word.size() - 2);
            std::string best;
            std::size_t bestMoved = 0;
            // Stops once more than half the middle letters have moved: "andl" needs three, as 2 *
            // 2 is not above 4. A middle of equal letters, such as "oo" in "noon", can never get
            // there, so the round limit ends the loop.
            for (int round = 0; round < kScrambleRounds && bestMoved * 2 <= middle.size();
                 ++round) {
                std::string left = middle, shuffled;
                while (!left.empty()) {
                    const auto pick = static_cast<std::size_t>(
                        Constants::getRandom(0, static_cast<double>(left.size() - 1)));
                    shuffled += left[pick];
                    // Taking each picked letter out makes the result a rearrangement, with no
                    // letter lost or doubled.
                    left.erase(pick, 1);
                }
                std::size_t moved = 0;
                for (std::size_t i = 0; i < middle.size(); ++i) moved += shuffled[i] != middle[i];
                // The first shuffle is accepted even if nothing moved, so best is never empty when
                // the word is put together again.
                if (best.empty() || moved > bestMoved) best = shuffled, bestMoved = moved;
            }
            word = word.front() + best + word.back();
        }
        // The test of start keeps a leading blank, where out is still empty after the first, empty
        // word.
        if (!out.empty() || start > 0) out += ' ';
        out += word;
        if (end == name.size()) break;
        start = end + 1;
    }
    return out;
}

// The pool is three runs of n positions in _itemArr: shapes take the second, words the third and
// other types the first. With n 10 and 25 items, words get 20 to 24, since the run is cut at the
// end of the list.
std::vector<std::size_t> BaseHO::poolPositions(std::uint32_t hoType, std::size_t itemCount) {
    const auto n = static_cast<std::size_t>(Constants::NUMBER_HO_ITEMS);
    std::size_t first = 0;
    if (hoType == HoType::SHAPES) first = n;
    if (hoType == HoType::WORDS) first = 2 * n;
    std::vector<std::size_t> pool;
    for (std::size_t p = first; p < first + n && p < itemCount; ++p) pool.push_back(p);
    return pool;
}

// The score and zoom factor outlive a level, so each new one has to reset them.
void BaseHO::createScene() {
    BaseGameScene::createScene();
    setScale(Constants::ZOOM_SCALE_MIN);
    setPosition(0, 0);
    Constants::scorePoints = 0;
    Constants::CURRENT_ZOOM_SCALE = 1;
}

void BaseHO::unknownType() {
    if (readAssetEntry(ob).type != "it") return;
    auto item = std::make_shared<HoItem>(c.name(), c.create());
    item->setActive(readWholeAttribute(ob, "active") != 0);
    item->setName(HoType::isWordType(Constants::hoType) ? itemWord(c.name()) : c.name());
    // The order of arrival matters, because poolPositions picks its runs by position in this list.
    // Two items of the same name both stay here, while _graphDic keeps the later one.
    _itemArr.push_back(item);
    _graphDic[item->name()] = item;
    it = item;
}

void BaseHO::isAdded(runtime::Event& event) {
    BaseGameScene::isAdded(event);
    RunningLevel::set(sharedAs<runtime::EventDispatcher>());
    generateRandomItem();
    preparePanel(Constants::hoType);
    // Misses count outside casual difficulty, and in games with modes only in arcade.
    const bool misses =
        Constants::difficultLevel != DifficultLevel::CASUAL &&
        (!Constants::settings().hasGameMode || Constants::gameMode == GameMode::ARCADE);
    if (misses && missListener_ == 0) {
        // Bubbles up from every item and graphic after the item's own handler has run.
        missListener_ = addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event& e) {
            if (auto* m = dynamic_cast<runtime::MouseEvent*>(&e)) graphicClick(*m);
        });
    }
}

// Returns a reference, because itemtaken erases from the list itself.
std::vector<std::shared_ptr<HoItem>>& BaseHO::playList() {
    return Constants::rules().listInDrawOrder ? _hoItemArr : _itemArr;
}

void BaseHO::listItem(const std::shared_ptr<HoItem>& item) {
    item->setActive(true);
    item->_taken = false;
    if (Constants::rules().listInDrawOrder) {
        _hoItemArr.push_back(item);
        // The item is already in the list here, so the first three drawn get pointer input at
        // once.
        if (_hoItemArr.size() <= 3) item->setPointerInput(true);
    }
}

void BaseHO::generateRandomItem() {
    const auto n = static_cast<std::size_t>(Constants::NUMBER_HO_ITEMS);
    std::vector<std::size_t> candidates;
    if (storyPlay()) {
        for (std::size_t p = 0; p < _itemArr.size(); ++p) candidates.push_back(p);
    } else if (Constants::hoType != HoType::frenzy()) {
        candidates = poolPositions(Constants::hoType, _itemArr.size());
    }
    std::size_t wanted = n;
    if (candidates.size() < n) {
        runtime::logError("BaseHO", "the item pool holds " + std::to_string(candidates.size()) +
                                        " of the " + std::to_string(n) +
                                        " items to find; listing what there is");
        wanted = candidates.size();
    }
    // Each draw picks uniformly among the positions not listed yet, so it always ends.
    for (std::size_t listed = 0; listed < wanted; ++listed) {
        // wanted is at most the number of candidates, so at least one is left at each draw and
        // size() - 1 cannot wrap round.
        const auto pick = static_cast<std::size_t>(
            Constants::getRandom(0, static_cast<double>(candidates.size() - 1)));
        listItem(_itemArr[candidates[pick]]);
        // A position drawn once leaves the candidates, so no item is listed twice.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

std::vector<std::shared_ptr<HoItem>> BaseHO::listedItems() const {
    if (Constants::rules().listInDrawOrder) return _hoItemArr;
    std::vector<std::shared_ptr<HoItem>> listed;
    for (const auto& item : _itemArr)
        if (item->active()) listed.push_back(item);
    return listed;
}

void BaseHO::preparePanel(std::uint32_t hoType) {
    // The panel is put beside or above the scene in the display tree, not inside it, so it keeps
    // its size and place while the scene zooms.
    _panel = std::make_shared<PanelHo>(hoType, library());
    if (GameMain* main = GameMain::instance()) {
        main->addChild(_panel);
    } else if (auto* p = parent()) {
        p->addChild(_panel);
    }
    std::weak_ptr<bool> alive = alive_;
    panelListener_ =
        _panel->addEventListener(CustomEvents::BUTTON_CLICKED, [this, alive](runtime::Event& e) {
            // panelListened_ mutes the buttons without removing the listener: itemclicked clears
            // it when a take starts and checkAllTaken sets it again if items remain.
            if (alive.expired() || !panelListened_) return;
            if (const auto* c = dynamic_cast<const CustomEvents*>(&e))
                onPanelBtnClicked(c->_data.toString());
        });
    panelListened_ = true;
    const PlayRules& rules = Constants::rules();
    const auto listed = listedItems();
    for (std::uint32_t slot = 0; slot < listed.size(); ++slot) {
        const auto& item = listed[slot];
        if (hoType == HoType::WORDS) {
            _panel->addItem(rules.wordsAsNamed ? item->name() : lowerCaseWord(item->name()), slot);
        } else if (HoType::isWordType(hoType)) {
            _panel->addItem(anagram(item->name()), slot);
        } else {
            const std::string symbol =
                item->symbolName() + (rules.pictures == PanelPictures::HudSymbol ? "_hud" : "");
            _panel->addItem(LibraryClass(library(), symbol).create(), slot);
        }
        // The slot doubles as the item's index, which itemtaken uses to find the panel entry and
        // must keep in step with it.
        item->_index = slot;
        // The listeners are stored in the item, so a strong pointer in them would make the item
        // keep itself alive.
        std::weak_ptr<HoItem> weak = item;
        const runtime::ListenerId taken =
            item->addEventListener(CustomEvents::ITEM_TAKEN, [this, alive, weak](runtime::Event&) {
                if (alive.expired()) return;
                if (const auto i = weak.lock()) itemtaken(i);
            });
        takenListeners_.emplace_back(item, taken);
        item->addEventListener(CustomEvents::ITEM_CLICKED, [this, alive, weak](runtime::Event&) {
            if (alive.expired()) return;
            if (const auto i = weak.lock()) itemclicked(i);
        });
    }
}

// True as well when nothing is listed.
bool BaseHO::everyListedTaken() const {
    const auto listed = listedItems();
    return std::all_of(listed.begin(), listed.end(),
                       [](const std::shared_ptr<HoItem>& i) { return i->_taken; });
}

void BaseHO::itemclicked(const std::shared_ptr<HoItem>& item) {
    if (item->_taken) panelListened_ = false;
    if (everyListedTaken()) {
        everyItemFound_ = true;
        if (Constants::timer) Constants::timer->pauseTime();
    }
    // A click that did not start a take ends here, without points or pop-up.
    if (!item->_taken) return;
    Constants::scorePoints += kFindPoints;
    if (GameMain* main = GameMain::instance()) {
        auto popup = BadClick::create(false);
        const runtime::Stage* stage = main->stage();
        // The pop-up becomes a child of main, so the pointer is converted from stage to main's
        // coordinates; without a stage it appears at the origin.
        const runtime::Point at =
            stage ? main->globalToLocal({stage->mouseX(), stage->mouseY()}) : runtime::Point{};
        popup->setPosition(at.x, at.y);
        main->addChild(popup);
    }
    if (_panel) _panel->writeScore(Constants::scorePoints);
    _badClick = 0;
}

void BaseHO::itemtaken(const std::shared_ptr<HoItem>& item) {
    // The slot is switched off before the indices move up below, while _index still names this
    // item's entry.
    if (_panel) _panel->setPanelItemOff(item->_index);
    for (auto entry = takenListeners_.begin(); entry != takenListeners_.end(); ++entry) {
        if (entry->first.lock() == item) {
            (void)item->removeEventListener(entry->second);
            takenListeners_.erase(entry);
            break;
        }
    }
    checkAllTaken(*item);
    auto& list = playList();
    const auto at = std::find(list.begin(), list.end(), item);
    if (at == list.end()) return;
    // After the erase this position holds the item that followed, which is where the renumbering
    // starts.
    const std::size_t from = static_cast<std::size_t>(at - list.begin());
    // The listener that called this holds its own pointer to the item, so taking it off the list
    // does not free it before destroy.
    list.erase(at);
    item->destroy();
    const PlayRules& rules = Constants::rules();
    const std::uint32_t type = Constants::hoType;
    // Struck words stay in their places in the panel, so the later items must keep their indices.
    const bool moveUp = !(type == HoType::WORDS && rules.wordsStruck);
    if (!moveUp) return;
    for (std::size_t k = from; k < list.size(); ++k) {
        const auto& later = list[k];
        // In _itemArr unlisted items lie between the listed ones; they have no slot to move. If
        // slot 1 of 0 to 4 goes, 2, 3 and 4 become 1, 2 and 3.
        if (!later->active()) continue;
        if (later->_index > 0) later->_index -= 1;
        if (rules.itemsWaitForPointer && !later->_taken) later->setPointerInput(true);
    }
}

void BaseHO::checkAllTaken(const HoItem& ended) {
    if (!allItemTaken()) {
        panelListened_ = true;
        return;
    }
    // Every item is taken once its take starts: the finish waits for the last take to end,
    // and comes once.
    const auto listed = listedItems();
    // If the takes of A and B overlap, both are marked taken when A ends, but B is still listed
    // and the finish waits. itemtaken then drops A, and the end of B finds only B.
    const bool lastTake =
        std::all_of(listed.begin(), listed.end(),
                    [&](const std::shared_ptr<HoItem>& i) { return i.get() == &ended; });
    if (!lastTake || finishDue_) return;
    finishDue_ = true;
    std::weak_ptr<bool> alive = alive_;
    runtime::Tween::delayedCall(Constants::TIME_TO_NEXT, [this, alive] {
        if (!alive.expired()) finishGameScene();
    });
}

void BaseHO::graphicClick(runtime::MouseEvent& event) {
    ++_badClick;
    // The misses up to the limit cost nothing; the next one brings the penalty, and the count then
    // starts again from zero.
    if (_badClick <= kMissesBeforePenalty) return;
    auto popup = BadClick::create(true);
    // Here the pop-up is a child of the scene, unlike the one for a find, so its place is in scene
    // coordinates and it zooms with the scene.
    const runtime::Point at = globalToLocal({event.stageX, event.stageY});
    popup->setPosition(at.x, at.y);
    addChild(popup);
    Constants::scorePoints -= kPenaltyPoints;
    if (Constants::scorePoints <= 0) Constants::scorePoints = 0;
    if (_panel) {
        _panel->writeScore(Constants::scorePoints);
        _panel->chargeSeconds(kPenaltySeconds);
    }
    _badClick = 0;
}

void BaseHO::onHitClick() {
    BaseGameScene::onHitClick();
    if (!_panel) return;
    // Runs whether or not the base found an item to show, so the button is disabled in both cases.
    _panel->disableHint();
    if (Constants::rules().cooldownRestarts) _panel->enableHint();
}

// The first untaken item in list order is the one hinted, so repeated hints point to the same item
// until it is taken. The null result at the end makes the base's onHitClick do nothing.
std::shared_ptr<HoItem> BaseHO::getItem() const {
    const auto& list = Constants::rules().listInDrawOrder ? _hoItemArr : _itemArr;
    for (const auto& item : list)
        if (item->active() && !item->_taken) return item;
    return nullptr;
}

runtime::Point BaseHO::getItemPos() const {
    const auto item = getItem();
    return item ? runtime::Point{item->x(), item->y()} : runtime::Point{};
}

void BaseHO::onPanelBtnClicked(const std::string& payload) {
    BaseController* controller = BaseController::instance();
    const auto pauseCountdown = [] {
        if (Constants::difficultLevel != DifficultLevel::CASUAL && Constants::timer)
            Constants::timer->pauseTime();
    };
    // With this rule "menu_btn" opens the map and "map_btn" does nothing; without it each does
    // what its name says. "menu_btn_arcade" leads to the menu either way, and only the way to the
    // map pauses the countdown here.
    const bool mapOnMenu = Constants::rules().mapOnMenuButton;
    if (payload == "hint_btn") {
        onHitClick();
    } else if ((payload == "map_btn" && !mapOnMenu) || (payload == "menu_btn" && mapOnMenu)) {
        pauseCountdown();
        if (controller) controller->showMap();
    } else if (payload == "menu_btn" || payload == "menu_btn_arcade") {
        if (controller) controller->startMenu();
    }
}

void BaseHO::destroy() {
    *alive_ = false;
    if (_panel) {
        (void)_panel->removeEventListener(panelListener_);
        _panel->destroy();
    }
    if (missListener_ != 0) (void)removeEventListener(missListener_);
    missListener_ = 0;
    // This entry and RunningLevel are cleared only if they still point to this level, so a
    // successor that is already registered stays in place.
    if (_instance == this) _instance = nullptr;
    if (RunningLevel::get().get() == this) RunningLevel::clear();
    const auto drawn = _hoItemArr;
    // These items are also in _itemArr, which the base goes through next, so an item's destroy has
    // to bear being called twice.
    for (const auto& item : drawn) item->destroy();
    BaseGameScene::destroy();
}

}  // namespace engine
