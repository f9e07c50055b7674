#include "picker/PickerApp.h"

#include <memory>
#include <string>

#include "picker/Layout.h"
#include "picker/Parts.h"
#include "runtime/art/SymbolLibrary.h"

namespace picker {

namespace {

namespace L = layout;

// The games in the order of their tiles and store cards.
const char* const kGames[3] = {"velmora", "tarrowind", "ossenby"};
constexpr const char* kStorePrefix = "com.quillvane.";
// Markers that only name a place for the host's overlays take a token box.
constexpr L::Box kLocationBox{0, 0, 8, 8};

std::shared_ptr<runtime::DisplayObject> art(const runtime::SymbolLibrary& lib, const char* symbol,
                                            double y = 0) {
    auto a = lib.createSymbol(symbol);
    a->setY(y);
    return a;
}

std::shared_ptr<runtime::Sprite> backdrop(const runtime::SymbolLibrary& lib) {
    auto b = container("backdrop");
    // The header comes first: the host looks into a first child at any depth.
    auto header = container("header");
    header->addChild(art(lib, "art_header"));
    auto name = field("txt_playerName", L::kNameField, 18);
    name->setType("input");
    name->setMaxChars(16);  // "Welcome " and the name fit the field
    header->addChild(name);
    header->addChild(button("btn_quit", lib, "art_quit", L::kQuit));
    b->addChild(header);
    b->addChild(art(lib, "art_backdrop", L::kHeaderH));
    auto id = field("txt_deviceId", L::kDeviceId, 11);
    id->setTextColor(0xB6A6D6);
    b->addChild(id);
    b->addChild(marker("event_reportGameState_mainMenu", kLocationBox));
    return b;
}

std::shared_ptr<runtime::Sprite> home(const runtime::SymbolLibrary& lib) {
    auto p = container("page_1");
    p->addChild(art(lib, "art_home"));
    for (int i = 0; i < 3; ++i)
        p->addChild(button(std::string("btn_loadgame_games/") + kGames[i], lib,
                           std::string("art_tile_") + kGames[i], L::kTiles[i], false));
    p->addChild(marker("content_ad300x250_picker", L::kAdSlot));
    p->addChild(button("btn_showNextAd", lib, "art_next", L::kNextAd));
    p->addChild(marker("event_reportGameState_level_select", kLocationBox));
    p->addChild(button("btn_showpage_2", lib, "art_more_from", L::kMoreFrom));
    return p;
}

// A store card: the game's picture with its "Get" button beneath, one button as a whole.
std::shared_ptr<runtime::Sprite> storeCard(const runtime::SymbolLibrary& lib, int i) {
    const std::string game = kGames[i];
    const L::Box& at = L::kCards[i];
    auto card = button("btn_openapppurchasepage_" + std::string(kStorePrefix) + game, lib,
                       "art_card_" + game, at, false);
    auto get = lib.createSymbol("art_get_" + game);
    const double getH = at.h - L::kCardPictureH - 10;
    get->setPosition(at.w / 2, at.h - getH / 2);
    card->addChild(get);
    return card;
}

// A page behind the home page: hidden at start, with its art and a way back home.
std::shared_ptr<runtime::Sprite> innerPage(const runtime::SymbolLibrary& lib, std::string name,
                                           const char* artSymbol) {
    auto p = container(std::move(name));
    p->setVisible(false);
    p->addChild(art(lib, artSymbol));
    p->addChild(button("btn_showpage_1", lib, "art_back", L::kBack));
    return p;
}

std::shared_ptr<runtime::Sprite> more(const runtime::SymbolLibrary& lib) {
    auto p = innerPage(lib, "page_2", "art_more");
    for (int i = 0; i < 3; ++i) p->addChild(storeCard(lib, i));
    p->addChild(button("btn_moregames", lib, "art_all_games", L::kAllGames));
    p->addChild(
        button("btn_moregamescategory_hiddenobject", lib, "art_hidden_object", L::kHiddenObject));
    p->addChild(button("btn_showpage_3", lib, "art_tips_button", L::kTipsButton));
    p->addChild(marker("content_webview_news", L::kNewsFeed));
    return p;
}

std::shared_ptr<runtime::Sprite> tips(const runtime::SymbolLibrary& lib) {
    auto p = innerPage(lib, "page_3", "art_tips");
    p->addChild(marker("content_webview_tips", L::kTipsFeed));
    return p;
}

}  // namespace

PickerApp::PickerApp(const runtime::SymbolLibrary& lib) {
    setName("picker");
    addChild(backdrop(lib));
    addChild(home(lib));
    addChild(more(lib));
    addChild(tips(lib));
}

}  // namespace picker
