#pragma once
// The hidden-object level: one scene play of one scene in one search type. Every scene class
// derives from it and hands it its scene layout table; the level makes the hidden items from
// the table's "it" entries and, once shown, draws the items to find, builds the item panel and
// runs the play: finds (+10), the miss count and its penalty, the hint, the panel's buttons
// and the finish once every listed item has been taken.
//
// A scene class: construct, fix the search type in story, setTable(table), createScene().
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level/BaseGameScene.h"

namespace engine {

class HoItem;
class PanelHo;

class BaseHO : public BaseGameScene {
  public:
    static constexpr int kFindPoints = 10;
    static constexpr int kPenaltyPoints = 10;
    static constexpr int kPenaltySeconds = 5;
    static constexpr int kMissesBeforePenalty = 3;

    explicit BaseHO(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~BaseHO() override;

    // The running level (the last one built), null once it is destroyed.
    static BaseHO* instance() { return _instance; }

    void onHitClick() override;
    runtime::Point getItemPos() const override;
    std::shared_ptr<HoItem> getItem() const override;
    void destroy() override;

    // The items of the scene play in panel order: listed items in table order, or in draw order
    // where the game's panel follows the draw.
    std::vector<std::shared_ptr<HoItem>> listedItems() const;
    int missCount() const { return _badClick; }
    bool listensToPanel() const { return panelListened_; }
    // True from the last find on: the countdown stays paused until the level finishes.
    bool everyItemFound() const { return everyItemFound_; }

    // The item name of a symbol for WORDS (and ANAGRAM): the part before "_item", its first
    // "_" a blank ("Light_bulb_item_14" -> "Light bulb").
    static std::string itemWord(std::string_view symbol);
    // An anagram of a name: each word of four letters or more in lower case, its middle
    // letters shuffled so that most of them move (where the letters allow it).
    static std::string anagram(std::string_view name);
    // The table positions of a search type's pool.
    static std::vector<std::size_t> poolPositions(std::uint32_t hoType, std::size_t itemCount);

    std::shared_ptr<PanelHo> _panel;

  protected:
    void createScene() override;
    void unknownType() override;
    void isAdded(runtime::Event& event) override;
    void generateRandomItem() override;
    virtual void preparePanel(std::uint32_t hoType);
    virtual void graphicClick(runtime::MouseEvent& event);

  private:
    void itemclicked(const std::shared_ptr<HoItem>& item);
    void itemtaken(const std::shared_ptr<HoItem>& item);
    void checkAllTaken(const HoItem& ended);
    void onPanelBtnClicked(const std::string& payload);
    void listItem(const std::shared_ptr<HoItem>& item);
    bool everyListedTaken() const;
    std::vector<std::shared_ptr<HoItem>>& playList();

    static BaseHO* _instance;
    bool panelListened_ = false;
    bool finishDue_ = false;
    bool everyItemFound_ = false;
    runtime::ListenerId panelListener_ = 0;
    runtime::ListenerId missListener_ = 0;
    std::vector<std::pair<std::weak_ptr<HoItem>, runtime::ListenerId>> takenListeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
