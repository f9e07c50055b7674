#pragma once
// The desktop's stand-ins for the four game-service extensions: Google Play Games, Amazon
// GameCircle, Lootsie and SessionM. Each writes what it would do to the app log ("gameservices")
// and keeps the calls it got, one text each: the function and its arguments joined by " ", with
// keys shown masked. Their public fields script the outcomes; tests raise the services' own
// events through raise().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/extensions/ExtensionBackend.h"

namespace services::desktop {

class StandInGameService : public runtime::ExtensionBackend {
  public:
    explicit StandInGameService(std::string name) : name_(std::move(name)) {}
    runtime::Value call(std::string_view function, const runtime::ValueList& args) final;
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // One of the service's events, delivered on the loop.
    void raise(std::string code, std::string level = "") {
        emitStatus(std::move(code), std::move(level));
    }

  protected:
    // The answer; throws runtime::ExtensionError for a function the service does not have.
    virtual runtime::Value answer(std::string_view function, const runtime::ValueList& args) = 0;
    // Functions whose first argument is a key.
    virtual bool firstArgumentIsKey(std::string_view) const { return false; }

  private:
    std::string name_;
    std::vector<std::string> calls_;
};

// "isSupported", "create", "signIn" (answered by a sign-in event), "isSignedIn",
// "showLeaderboard" (id), "showAchievements", "submitScore" (id, score; answered by a score
// event), "unlockAchievement" (id).
class DesktopGooglePlayGames : public StandInGameService {
  public:
    DesktopGooglePlayGames() : StandInGameService("GooglePlayGames") {}
    bool supported = true;
    // The outcome of the next sign-ins; none leaves them pending until finishSignIn().
    std::optional<bool> signInSucceeds = true;
    bool scoreAccepted = true;
    bool signedIn = false;
    void finishSignIn(bool ok);

  protected:
    runtime::Value answer(std::string_view function, const runtime::ValueList& args) override;
};

// "create" (feature names; answered by a readiness event with a display text),
// "showLeaderboards", "showAchievements", "submitScore" (id, whole score),
// "submitAchievement" (id, percent).
class DesktopGameCircle : public StandInGameService {
  public:
    DesktopGameCircle() : StandInGameService("GameCircle") {}
    bool ready = true;

  protected:
    runtime::Value answer(std::string_view function, const runtime::ValueList& args) override;
};

// "initFunctionKey" (key), "showAchievementFunctionKey" (achievement, position),
// "showWebViewFunctionKey". awards holds each achievement awarded.
class DesktopLootsie : public StandInGameService {
  public:
    DesktopLootsie() : StandInGameService("Lootsie") {}
    std::vector<std::string> awards;

  protected:
    runtime::Value answer(std::string_view function, const runtime::ValueList& args) override;
    bool firstArgumentIsKey(std::string_view function) const override {
        return function == "initFunctionKey";
    }
};

// "isSupported", "create" (fails when createFails), "startSession" (app id), "getVersion",
// "getUser" ([points, unclaimed count], null without a user), "shouldShowBadge",
// "getUnclaimedAchievement" ([name, action, custom, message], null without one), "logAction"
// (name), "presentActivity" ("PORTAL" or "ACHIEVEMENT").
class DesktopSessionM : public StandInGameService {
  public:
    DesktopSessionM() : StandInGameService("SessionM") {}
    struct Achievement {
        std::string name, action, message;
        bool custom = false;
    };
    bool supported = true;
    bool createFails = false;
    bool hasUser = true;
    int points = 0;
    int unclaimed = 0;
    bool badgeShows = false;
    std::optional<Achievement> pending;

  protected:
    runtime::Value answer(std::string_view function, const runtime::ValueList& args) override;
    bool firstArgumentIsKey(std::string_view function) const override {
        return function == "startSession";
    }
};

}  // namespace services::desktop
