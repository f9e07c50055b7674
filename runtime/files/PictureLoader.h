#pragma once
// Loads a picture (a PNG or a JPEG) that ships with the app on a later turn of the loop, as a
// Bitmap: "complete" when content() holds it, else "ioError" (a LoadErrorEvent). One load at a
// time: a new load, unload() and purging the owner that started the load drop the one under way.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Bitmap.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Loop.h"

namespace runtime {

class PictureLoader : public EventDispatcher {
  public:
    PictureLoader() = default;
    ~PictureLoader() override;

    void load(std::string_view fileName);
    // Drops the load under way and the content.
    void unload();
    bool loading() const { return pending_ != 0; }

    const std::string& url() const { return url_; }
    // The picture of the last completed load; null before one and after unload().
    const std::shared_ptr<Bitmap>& content() const { return content_; }

  private:
    void finish();

    Loop::Handle pending_ = 0;
    std::string url_;
    std::shared_ptr<Bitmap> content_;
};

}  // namespace runtime
