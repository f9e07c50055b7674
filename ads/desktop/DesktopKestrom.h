#pragma once
// The desktop's stand-in for the publisher's ad connector. It records every call, answers
// from a script, and plays the connector's part: after "rewardedAdSetupComplete" the kinds
// that were set up report ready; a show draws a plain test advert with a close button over
// the stage, and closing it raises the kind's events (a grant first, when the scripted result
// is one). Tests script the results, answers and status events.
//
//   auto kestrom = DesktopKestrom::install(stage);
//   kestrom->setRewardResult(DesktopKestrom::Result::Failed);
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/extensions/ExtensionBackend.h"

namespace runtime {
class Stage;
}

namespace ads::desktop {

class DesktopKestrom : public runtime::ExtensionBackend {
  public:
    // What a shown advert ends in: closed after a grant, closed without one, or failed at once.
    enum class Result { Granted, Dismissed, Failed };
    struct Call {
        std::string function;
        runtime::ValueList args;
    };

    // Registers one stand-in under the connector's extension id; it draws on the stage.
    static std::shared_ptr<DesktopKestrom> install(std::weak_ptr<runtime::Stage> stage);

    explicit DesktopKestrom(std::weak_ptr<runtime::Stage> stage);
    ~DesktopKestrom() override;

    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;

    void setRewardResult(Result result) { rewardResult_ = result; }
    void setInterstitialResult(Result result) { interstitialResult_ = result; }
    void reply(std::string function, runtime::Value answer);  // a fixed answer
    void injectStatus(std::string code, std::string level = {}) {
        emitStatus(std::move(code), std::move(level));
    }

    // The advert up now ("kestromAdvert" on the stage, its button "close"); closeAdvert does
    // what a tap on the button does.
    bool advertShowing() const { return advert_ != nullptr; }
    void closeAdvert();

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> functions() const;  // the called names in order
    void clearCalls() { calls_.clear(); }

  private:
    void showAdvert(const std::string& title, std::string closedPrefix, std::string filter);
    void showOverlay(const runtime::ValueList& args);
    void hideOverlay();

    std::weak_ptr<runtime::Stage> stage_;
    std::vector<Call> calls_;
    std::map<std::string, runtime::Value, std::less<>> answers_;
    std::set<std::string, std::less<>> setUp_;  // "Success", "Helper", "firstNeutral", ...
    Result rewardResult_ = Result::Granted;
    Result interstitialResult_ = Result::Dismissed;
    std::shared_ptr<runtime::Sprite> advert_;
    std::shared_ptr<runtime::Sprite> overlay_;
    std::string closedPrefix_;  // "Interstitial", "Success"... of the advert up now
    std::string closedFilter_;
};

}  // namespace ads::desktop
