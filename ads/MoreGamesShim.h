#pragma once
// The full-stage more-games page: the maker's more-games page in a web view, or, where the
// store context has no more games (or setting `loc` is "true"), a packaged picture. Once on
// the stage it logs stat 3; it never removes itself but runs the close command it was given
// (a close link of the page, a click on the picture, a click after a load error). Taken off
// the stage it disposes of itself.
//
// Links the page opens go to the store context's link handler, and only those of a scheme
// the handler opens; every other navigation is cancelled.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "hostbase/ui/ICommand.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class Bitmap;
class Event;
class PictureLoader;
class TextField;
class WebView;
}  // namespace runtime

namespace hostbase {
class AppContext;
class IURLHandler;
}  // namespace hostbase

namespace ads {

class MoreGamesShim : public runtime::Sprite {
  public:
    static constexpr int VERSION = 2;
    static constexpr std::uint32_t kFill = 0xF3F3F3;
    static constexpr const char* kLoadingText = "Loading...";
    static constexpr const char* kErrorText =
        "This feature requires an internet connection.\nPlease use your back button to return "
        "to the game.";
    static constexpr const char* kLandscapePicture = "moregamesL.jpg";
    static constexpr const char* kPortraitPicture = "moregamesP.jpg";

    MoreGamesShim(runtime::Rectangle rect, std::shared_ptr<hostbase::ICommand> closeCmd,
                  std::shared_ptr<hostbase::AppContext> context, std::string gameId,
                  std::string newBaseUrl = "");
    ~MoreGamesShim() override;
    void init();  // call once it is owned by a shared_ptr

    // The page address below the base (the context's more-games base when newBaseUrl is
    // empty): /v/2/<platform>/<gameId>[/<developer>]/.
    std::string createUrl(const hostbase::AppContext& context, const std::string& newBaseUrl) const;
    const std::string& pageAddress() const { return remoteURL_; }
    // "wrapper://close/", "http://wrapper.close/" and "http://wrapper.close", in any case.
    static bool isCloseLink(std::string_view target);

    void dispose();

    const runtime::Rectangle& pageArea() const { return area_; }
    const std::shared_ptr<runtime::WebView>& webView() const { return webView_; }
    const std::shared_ptr<runtime::TextField>& statusText() const { return txtStatus_; }
    // The offline form's picture once loaded, else null.
    std::shared_ptr<runtime::Bitmap> picture() const;
    bool hadError() const { return hadError_; }
    bool webViewShown() const { return webViewShown_; }
    bool disposed() const { return disposed_; }

  private:
    void addedToStage();
    void showPicture();
    void loadPage();
    void loadComplete();
    void loadError();
    void locationChanging(runtime::Event& event);
    void runClose();

    std::shared_ptr<hostbase::ICommand> closeCmd_;
    std::shared_ptr<hostbase::AppContext> context_;
    std::shared_ptr<hostbase::IURLHandler> urlHandler_;
    std::string gameId_;
    std::string remoteURL_;
    runtime::Rectangle area_;
    std::shared_ptr<runtime::WebView> webView_;
    std::shared_ptr<runtime::TextField> txtStatus_;
    std::shared_ptr<runtime::PictureLoader> imageLoader_;
    std::shared_ptr<runtime::Sprite> pictureHolder_;
    bool hadError_ = false;
    bool clickCloses_ = false;
    bool onStage_ = false;
    bool listeningForCompletion_ = false;
    bool webViewShown_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

}  // namespace ads
