#pragma once
// The item panel of a scene play: the strip along the bottom of the screen with the slots of
// the items still to find (words, pictures, silhouettes or anagrams), the score, the
// countdown's display, the hint button with its recharge clip and the map and menu buttons.
// Each game lays it out from its own table; it starts the scene play's countdown where one
// applies and ends it in destroy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/MovieClip.h"

namespace engine {

class TimerTextField;

class PanelHo : public BaseScene {
  public:
    static constexpr double kGlideSeconds = 0.6;
    static constexpr double kPictureY = 557;
    static constexpr double kWordY = 535;
    static constexpr double kSmallestWord = 12;  // the least size a word slot sets a word in
    static constexpr double kWordInset = 6;      // a fixed-width slot's words keep off its edges
    static constexpr double kPictureBoxW = 160;
    static constexpr double kPictureBoxH = 90;
    static constexpr std::uint32_t kSilhouette = 0x191900;
    static constexpr std::uint32_t kStrikeColour = 0x200805;
    static constexpr int kHintCostExpert = 10;
    static constexpr int kHintCostNormal = 5;

    explicit PanelHo(std::uint32_t hoType,
                     std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~PanelHo() override;

    // The panel built last, while it is alive (null once it is destroyed).
    static PanelHo* instance() { return _instance; }

    void addItem(std::string_view word, std::uint32_t slot);
    void addItem(std::shared_ptr<runtime::DisplayObject> picture, std::uint32_t slot);
    void setPanelItemOff(std::uint32_t slot);
    runtime::Point placePos(int slot) const;
    // Writes a word into a word slot (an anagram slot as its item sets off towards it).
    void showWord(std::uint32_t slot, std::string_view word);

    void disableHint();
    void enableHint();
    void setHint();
    bool hintReady() const;

    TimerTextField* timerTextField() const { return timerTextField_.get(); }
    // Takes seconds off the countdown (none without one, none once it has ended); the seconds
    // never go below -1, so the next tick still ends the countdown, once.
    void chargeSeconds(int seconds);

    // The score as the level writes it (the number, after the game's score prefix if any).
    void writeScore(int score);
    void animScoreFieldUp();

    void destroy() override;

    // The scale and rotation a picture gets in its slot (w, h: its size at scale 1).
    struct Fit {
        double rotation = 0;
        double scale = 1;
    };
    static Fit fitPicture(double w, double h);
    // The rotation of the dial's hand or the bar's width factor for s seconds left
    // of T.
    static double dialRotation(int secondsLeft, int totalSeconds);
    static double barFraction(int secondsLeft, int totalSeconds);

    std::vector<std::shared_ptr<runtime::DisplayObject>> _placesArr;
    std::shared_ptr<Text> scoreTextField;
    std::shared_ptr<Text> scoreLabel;  // where the game's panel has a label

    std::uint32_t hoType() const { return hoType_; }
    using BaseScene::part;

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    void layOutSlots();
    void startCountdown();
    void onTick();
    void layOutScore();
    void showScore(const std::string& digits);
    void drawStrike(const Text& field);
    void writeWord(Text& field, std::string_view word) const;
    runtime::Point slotPosition(std::uint32_t k) const;
    std::shared_ptr<runtime::MovieClip> rechargeClip() const;
    std::shared_ptr<runtime::DisplayObject> hintButton() const;
    void tweenRecharge();
    bool isWordPanel() const;

    static PanelHo* _instance;
    std::uint32_t hoType_;
    std::shared_ptr<TimerTextField> timerTextField_;
    runtime::ListenerId tickListener_ = 0;
    double factor_ = 0;
    double barWidth_ = 0;
    double emptyWordHeight_ = 0;
    double emptyWordWidth_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
