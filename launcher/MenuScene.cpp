/*
 * Runs the category screen from its intro to the start of a game. The constructor plays the intro
 * and loads the layout when the tween ends, or at once if the clip is missing; graphicsAdded takes
 * the clip away. Clicks reach onBtnClick as tile names, and startGame passes the matching module
 * to FileManager and marks the tile until gameStarted or gameFailed clears it.
 */
#include "launcher/MenuScene.h"

#include <array>
#include <exception>

#include "bridge/QVGameAPIStatics.h"
#include "launcher/FileManager.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/time/Tween.h"

namespace launcher {

namespace {

constexpr const char* kTag = "MenuScene";

// Ties a tile's child name to its module file and to the child name of its play marker. A name
// that matches no child is passed over silently, so these must agree with the layout.
struct GameTile {
    std::string_view tile;
    std::string_view fileName;
    std::string_view marker;
};

constexpr std::array<GameTile, 3> kGameTiles{{
    {"ossenby", "ossenby.so", "play1"},
    {"tarrowind", "tarrowind.so", "play2"},
    {"velmora", "velmora.so", "play3"},
}};

constexpr const char* kMoreGames = "moreGames";
// 40 % white: each colour channel becomes 0.6 times itself plus 102.
const runtime::ColorTransform kTappedTint = runtime::ColorTransform::tint(0xFFFFFF, 0.4);

}  // namespace

MenuScene::MenuScene() {
    setName("MenuScene");
    _intro = std::dynamic_pointer_cast<runtime::MovieClip>(
        runtime::SymbolLibrary::current()->createSymbol(kIntroSymbol));
    if (!_intro) {
        runtime::logError(kTag, std::string("the intro clip ") + kIntroSymbol + " is missing");
        loadJson(kLayoutFile);
        return;
    }
    _intro->setName(kIntroSymbol);
    _intro->gotoAndStop(1);
    addChild(_intro);
    runtime::TweenVars vars;
    // The tween drives the frame number itself, from 1 to the last frame, so the intro takes
    // kIntroSeconds however many frames the clip has.
    vars.props["frame"] = _intro->totalFrames();
    // The screen holds the clip, and its destructor ends the tween.
    vars.onComplete = [this] { loadJson(kLayoutFile); };
    runtime::Tween::to(_intro, kIntroSeconds, std::move(vars));
}

MenuScene::~MenuScene() {
    if (_intro) runtime::Tween::killTweensOf(_intro.get());
}

void MenuScene::graphicsAdded() {
    // A second call finds _intro null and does nothing.
    if (_intro) {
        runtime::Tween::killTweensOf(_intro.get());
        if (_intro->parent()) _intro->parent()->removeChild(_intro.get());
        _intro.reset();
    }
}

void MenuScene::onBtnClick(CustomEvent& event) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such events are ignored.
    const auto* payload = std::any_cast<std::string>(&event.data);
    if (!payload) return;
    if (*payload == kMoreGames) {
        try {
            bridge::statics::showMoreGames();
        } catch (const std::exception& e) {
            runtime::logError(kTag, std::string("more games: ") + e.what());
        }
        return;
    }
    // For example, "tarrowind" loads tarrowind.so and hides play2; a name outside the table starts
    // nothing.
    for (const auto& game : kGameTiles)
        if (*payload == game.tile) startGame(game.tile, game.fileName, game.marker);
}

void MenuScene::startGame(std::string_view tile, std::string_view fileName,
                          std::string_view marker) {
    // One game at a time: a tap while a game loads or runs starts nothing.
    if (!FileManager::loadToPlayGame(std::string(fileName))) return;
    // Reached only once the load has been accepted, so a refused tap leaves the tiles as they
    // were.
    setVisible(marker, false);
    if (const auto button = getChildByName(tile)) button->setColorTransform(kTappedTint);
}

void MenuScene::gameStarted() {
    showMarkersAndClearTints();
}

void MenuScene::gameFailed(const std::string& fileName) {
    showMarkersAndClearTints();
    BaseContenerView::gameFailed(fileName);
}

// Resets every tile rather than tracking which one was tapped; those already in their normal state
// are unaffected.
void MenuScene::showMarkersAndClearTints() {
    for (const auto& game : kGameTiles) {
        setVisible(game.marker, true);
        if (const auto button = getChildByName(game.tile))
            button->setColorTransform(runtime::ColorTransform{});
    }
    if (const auto more = getChildByName(kMoreGames))
        more->setColorTransform(runtime::ColorTransform{});
}

void MenuScene::setVisible(std::string_view child, bool visible) {
    if (const auto object = getChildByName(child)) object->setVisible(visible);
}

}  // namespace launcher
